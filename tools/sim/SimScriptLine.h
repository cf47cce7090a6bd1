// One line of the simulator's script language read into a command, without running it.
#pragma once

#include <string>

struct SimCommand {
    enum class Kind { None, Wait, Tap, Down, Move, Up, Wheel, TapNode, Back, Background, Foreground, Dump, Java, JavaMissing };
    Kind kind = Kind::None;   // None: a blank line or a comment
    double seconds = 0.0;     // Wait
    float x = 0.0f, y = 0.0f; // Tap, Down, Move, Up, Wheel
    int finger = 0;           // Down, Move, Up: 0 to 9
    float steps = 0.0f;       // Wheel: notches, positive zooms in
    std::string name;         // TapNode: the node; Java, JavaMissing: the method
    std::string value;        // Java: the answer, kept as written
    std::string problem;      // why the line cannot be run ("" when it can)
};

// A line without its line break; a trailing carriage return is ignored.
SimCommand readSimLine(std::string line);

// Java answers and lookups, which may come before start-up.
bool isJavaLine(const std::string& line);
