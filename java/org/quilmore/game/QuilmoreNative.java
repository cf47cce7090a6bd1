package org.quilmore.game;

/**
 * The game's native methods, bound by the library's JNI_OnLoad. The activity calls them from
 * its GLSurfaceView's render thread: the renderer's three callbacks directly, touches, the back
 * key, onPause and onResume through queueEvent.
 */
public final class QuilmoreNative {
    private QuilmoreNative() {}

    /**
     * Starts the game once per run. {@code assets} is the activity's AssetManager (typed Object
     * so that this class compiles without Android's classes); {@code filesDir} is the folder the
     * progress is saved in.
     */
    public static native void start(Object assets, String filesDir);

    /** onSurfaceCreated: a new GPU context is current. */
    public static native void surfaceCreated();

    /** onSurfaceChanged: the surface's size in pixels. */
    public static native void surfaceChanged(int width, int height);

    /** surfaceDestroyed: the surface and its context are gone until the next surfaceCreated. */
    public static native void surfaceLost();

    /** onDrawFrame; false once the game has ended, and the activity finishes. */
    public static native boolean drawFrame();

    /** One pointer of a MotionEvent: getPointerId(i), getActionMasked(), getX(i), getY(i). */
    public static native void touch(int pointerId, int action, float x, float y);

    /** The system back. */
    public static native void back();

    /** onPause. */
    public static native void pause();

    /** onResume. */
    public static native void resume();
}
