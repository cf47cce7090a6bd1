// What a session's trace says happened, as plain values: sounds, Java calls, scenes, overlays
// and settings writes.
#pragma once

#include <string>
#include <vector>

class SimSession;

// Every effect started, by file, in order.
std::vector<std::string> effectsPlayed(const SimSession& session);
int timesPlayed(const SimSession& session, const std::string& file);
// When each play of an effect file started, in trace seconds.
std::vector<double> effectTimes(const SimSession& session, const std::string& file);

// The int arguments of each call of one Java method, in order.
std::vector<std::vector<int>> javaCalls(const SimSession& session, const std::string& method);
std::vector<std::string> javaMethods(const SimSession& session);

std::vector<std::string> scenesShown(const SimSession& session);
std::vector<std::string> overlaysShown(const SimSession& session);
// Every value written to the settings key, in order.
std::vector<int> storedValues(const SimSession& session, const std::string& key);
bool programEnded(const SimSession& session);
