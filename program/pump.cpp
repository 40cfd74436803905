// Pump: the message order of the Windows program, for the hosts that have no such queue.
#include "program/pump.h"

namespace quorvel {

bool Pump::create() {
    return handle({WindowMessage::Kind::Create});
}

void Pump::showWindow() {
    // As UpdateWindow does.
    repaintPending_ = true;
    deliverRepaints();
}

void Pump::deliver(const WindowMessage& message) {
    if (message.kind == WindowMessage::Kind::Paint) {
        repaintPending_ = true;
        deliverRepaints();
        return;
    }
    const unsigned generation = timerGeneration_;
    deliverRepaints();
    if (quitPosted_)
        return;
    // A paint that stopped or set the timer anew (the finish run does) came before this tick
    // was due, so the tick is gone.
    if (message.kind == WindowMessage::Kind::Timer && generation != timerGeneration_)
        return;
    handle(message);
    // As on Windows, a repaint asked for by a handler is the next message handled.
    deliverRepaints();
}

void Pump::destroy() {
    handle({WindowMessage::Kind::Destroy});
}

void Pump::afterLoop() {
    handle({WindowMessage::Kind::AfterLoop});
}

void Pump::deliverRepaints() {
    while (repaintPending_ && !quitPosted_) {
        repaintPending_ = false;
        handle({WindowMessage::Kind::Paint});
    }
}

bool Pump::handle(const WindowMessage& message) {
    using Kind = WindowMessage::Kind;
    if (observer_)
        observer_->beforeMessage(message);
    ++depth_;
    bool result = true;
    switch (message.kind) {
    case Kind::Create:
        result = program_.onCreate(*this);
        break;
    case Kind::Paint:
        program_.onPaint(*this);
        break;
    case Kind::Timer:
        program_.onTimer(*this);
        break;
    case Kind::LeftButton:
        program_.onLeftButtonDown(*this, message.x, message.y);
        break;
    case Kind::Command:
        program_.onCommand(*this, message.id);
        break;
    case Kind::Destroy:
        program_.onDestroy(*this);
        break;
    case Kind::AfterLoop:
        program_.afterMessageLoop(*this);
        break;
    }
    --depth_;
    if (observer_)
        observer_->afterMessage(message);
    return result;
}

void Pump::setTimer(int ms) {
    ++timerGeneration_;
    ForwardingHost::setTimer(ms);
}

void Pump::killTimer() {
    ++timerGeneration_;
    ForwardingHost::killTimer();
}

void Pump::invalidate() {
    repaintPending_ = true;
    ForwardingHost::invalidate();
}

void Pump::postQuit(int code) {
    quitPosted_ = true;
    ForwardingHost::postQuit(code);
}

} // namespace quorvel
