package com.kelvaro.sdk;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The Java side of the game's ad bridge as it runs on a desktop VM: every static method the game
 * calls writes one line of what reached it (its name, its real descriptor and the arguments) and
 * answers what a test set. A test can make any method throw.
 */
public final class KelvaroStagekit {
    private static final StackWalker WALKER = StackWalker.getInstance();
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();

    private KelvaroStagekit() {}

    public static void ShowAlertAD() { record(); }
    public static String isAlertLoaded() { return record(); }
    public static void IconAdShow() { record(); }
    public static String isIconLoaded() { return record(); }
    public static String bannerHeight() { return record(); }
    public static void moreApps() { record(); }
    public static void interstitialAd() { record(); }
    public static void bannerAdTop() { record(); }
    public static void bannerAdBottom() { record(); }
    public static void hideBanner() { record(); }
    public static void showRectangleBanner(int position) { record(position); }
    public static void rectangleBannerHide() { record(); }
    public static void showIconAd(int left, int top, int width, int height) { record(left, top, width, height); }

    /** Takes one argument of every kind the bridge passes and answers the String. */
    public static String echo(int number, float fraction, boolean flag, String text) {
        record(number, fraction, flag, text);
        return text;
    }

    /** Forgets the calls, the answers and the failing methods. */
    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failing.clear();
    }

    /** From now on the String method answers this text (null for a Java null). */
    public static synchronized void answer(String method, String text) {
        answers.put(method, text);
    }

    /** From now on the method throws an IllegalStateException. */
    public static synchronized void fail(String method) {
        failing.add(method);
    }

    /** The calls since the last take, one line each, and forgets them. */
    public static synchronized String takeCalls() {
        String lines = String.join("\n", calls);
        calls.clear();
        return lines;
    }

    // Writes the calling method's line and answers its text, or throws when it is to fail.
    private static synchronized String record(Object... args) {
        StackWalker.StackFrame caller = WALKER.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        StringBuilder line = new StringBuilder(caller.getMethodName()).append(caller.getDescriptor());
        for (Object arg : args) {
            line.append(' ').append(arg instanceof String ? quoted((String) arg) : String.valueOf(arg));
        }
        calls.add(line.toString());
        if (failing.contains(caller.getMethodName())) {
            throw new IllegalStateException("asked to fail: " + caller.getMethodName());
        }
        return answers.get(caller.getMethodName());
    }

    // In quotes, with every UTF-16 unit outside printable ASCII as \\uXXXX, so the line shows
    // exactly what arrived.
    private static String quoted(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                out.append(c);
            } else {
                out.append(String.format("\\u%04x", (int) c));
            }
        }
        return out.append('"').toString();
    }
}
