// The top-level windows of one process on an X display (found by _NET_WM_PID), and the round trips
// sent to them that only the process's window thread answers: _NET_WM_PING, whose reply comes back
// to the root window, and a small synthetic Expose, which makes that thread paint.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <string>

namespace kestal::outside {

class EditorWindows {
 public:
  EditorWindows(xcb_connection_t* connection, xcb_window_t root, std::uint32_t pid);

  // Looks through the root's children again for windows of the process.
  void Rescan();
  // Follows the root's structure events (windows made, mapped, unmapped, destroyed); returns the
  // name of a window of the process that was just mapped or unmapped, with "+" or "-" before it.
  std::string Follow(const xcb_generic_event_t& event);
  // Sends a ping carrying serial to every window of the process and an Expose to the mapped ones.
  void Ping(std::uint32_t serial);
  // The serial a ping reply carries, or -1 when event is not a ping reply.
  std::int64_t PingReply(const xcb_generic_event_t& event) const;
  // How many windows of the process take pings.
  int Count() const;

 private:
  struct Known {
    bool ours = false;
    bool mapped = false;
  };
  xcb_atom_t Atom(const char* name) const;
  void Classify(xcb_window_t window, Known& known);
  std::string Name(xcb_window_t window) const;

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint32_t pid_;
  xcb_atom_t protocols_, ping_, pidAtom_;
  // Windows of the process and, with ours false, windows seen without a _NET_WM_PID yet.
  std::map<xcb_window_t, Known> windows_;
  std::map<xcb_window_t, bool> foreign_;
};

}  // namespace kestal::outside
