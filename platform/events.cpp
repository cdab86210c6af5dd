// The event queue, the same for every back-end: the back-ends post the user's actions into it, and
// WaitEvent lets the back-end's toolkit run until an event waits.
#include <algorithm>
#include <deque>

#include "platform/backend.h"

namespace plovex {

namespace {

struct Event {
  int id = 0;
  TGadget* source = nullptr;
  int data = 0;
};

constexpr std::size_t QueueLimit = 256;
std::deque<Event> Queue;
Event Current;

#ifdef __APPLE__
Behaviour Active = Behaviour::MacOS;
#else
Behaviour Active = Behaviour::Windows;
#endif

int TakeEvent() {
  Current = Queue.front();
  Queue.pop_front();
  return Current.id;
}

}  // namespace

void SetBehaviour(Behaviour behaviour) { Active = behaviour; }
Behaviour CurrentBehaviour() { return Active; }

int PostEvent(int id, TGadget* source, int data) {
  if (id == GadgetAction || id == WindowMove || id == WindowSize) {
    auto waiting = std::find_if(Queue.begin(), Queue.end(),
                                [&](const Event& e) { return e.id == id && e.source == source; });
    if (waiting != Queue.end()) {
      waiting->data = data;
      return 1;
    }
  }
  if (Queue.size() >= QueueLimit) return 0;
  Queue.push_back({id, source, data});
  backend::Wake();
  return 1;
}

int WaitEvent() {
  while (Queue.empty()) backend::Deliver(true);
  return TakeEvent();
}

int PollEvent() {
  // The waiting events come first: the toolkit delivers more only once they have all been taken.
  if (Queue.empty()) backend::Deliver(false);
  if (Queue.empty()) {
    Current = {};
    return 0;
  }
  return TakeEvent();
}

int EventID() { return Current.id; }
TGadget* EventSource() { return Current.source; }
int EventData() { return Current.data; }

void FlushEvents() {
  Queue.clear();
  Current = {};
}

void backend::DropEvents(TGadget* source) {
  std::erase_if(Queue, [source](const Event& e) { return e.source == source; });
  if (Current.source == source) Current = {};
}

}  // namespace plovex
