// Actions that happen at once: call-backs, showing, hiding and removing the node.
#include <utility>

#include "actions/Timing.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

using detail::autoreleased;

// Each action here does its work in execute, which the base step calls once per start and only
// while a target is bound, so Show, Hide and RemoveSelf use target_ without a check.
Call* Call::create(std::function<void()> fn) {
    Call* call = new Call();
    call->fn_ = std::move(fn);
    return autoreleased(call);
}

void Call::execute() {
    if (fn_) {
        fn_();
    }
}

Call* Call::clone() const {
    return create(fn_);
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::execute() {
    target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::execute() {
    target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::execute() {
    // Nothing may use target_ after this call: removing the node can stop its actions and null it.
    target_->removeFromParent();
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

}  // namespace engine
