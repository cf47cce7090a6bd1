// What nodes need from the runtime without knowing it: dropping a node's actions, timers
// and input listeners, also while the process shuts down.
#pragma once

namespace engine {

class Node;

namespace detail {

// Stops the node's actions and scheduled functions and drops its input listeners.
// Does nothing once the runtime itself has been destroyed at process exit.
void forgetNode(Node* node);

}  // namespace detail
}  // namespace engine
