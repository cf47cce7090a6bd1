package org.quilmore.game;

/**
 * Calls the game's native methods as the activity's callbacks do, from one thread that stands
 * for the render thread (the activity queues touches, the back key, onPause and onResume onto
 * it). The asset manager's stand-in is the assets' folder, given as a String.
 */
public final class ActivityDriver {
    // MotionEvent's masked actions.
    static final int ACTION_DOWN = 0;
    static final int ACTION_UP = 1;
    static final int ACTION_POINTER_DOWN = 5;
    static final int ACTION_POINTER_UP = 6;

    private static boolean finished;

    private ActivityDriver() {}

    /** The activity's static block and onCreate, then its first surface. */
    public static void create(String library, String assetsFolder, String filesDir, int width, int height) {
        System.load(library);
        start(assetsFolder, filesDir);
        newSurface(width, height);
    }

    /** onCreate of a new activity in the same process. */
    public static void start(String assetsFolder, String filesDir) {
        finished = false;
        QuilmoreNative.start(assetsFolder, filesDir);
    }

    /** GLSurfaceView's renderer on a new surface: onSurfaceCreated, then onSurfaceChanged. */
    public static void newSurface(int width, int height) {
        QuilmoreNative.surfaceCreated();
        QuilmoreNative.surfaceChanged(width, height);
    }

    /** surfaceDestroyed. */
    public static void loseSurface() {
        QuilmoreNative.surfaceLost();
    }

    /** onDrawFrame, count times, until the game ends and the activity finishes. */
    public static void frames(int count) {
        for (int i = 0; i < count && !finished; i++) {
            finished = !QuilmoreNative.drawFrame();
        }
    }

    public static boolean isFinished() {
        return finished;
    }

    /**
     * A finger goes down: ACTION_DOWN when no other is down, else ACTION_POINTER_DOWN (the
     * activity passes each pointer of the event with its id).
     */
    public static void down(int pointer, float x, float y, boolean alone) {
        QuilmoreNative.touch(pointer, alone ? ACTION_DOWN : ACTION_POINTER_DOWN, x, y);
    }

    /** A finger lifts: ACTION_UP for the last one, else ACTION_POINTER_UP. */
    public static void up(int pointer, float x, float y, boolean last) {
        QuilmoreNative.touch(pointer, last ? ACTION_UP : ACTION_POINTER_UP, x, y);
    }

    /** Any other MotionEvent action, as the activity would pass it on. */
    public static void touch(int pointer, int action, float x, float y) {
        QuilmoreNative.touch(pointer, action, x, y);
    }

    /** One finger taps: down, a refresh, up, as the player's shortest tap. */
    public static void tap(int pointer, float x, float y) {
        down(pointer, x, y, true);
        frames(1);
        up(pointer, x, y, true);
    }

    /** The back callback. */
    public static void back() {
        QuilmoreNative.back();
    }

    /** onPause: the view pauses its render thread, the queued pause runs. */
    public static void pause() {
        QuilmoreNative.pause();
    }

    /** onResume. */
    public static void resume() {
        QuilmoreNative.resume();
    }
}
