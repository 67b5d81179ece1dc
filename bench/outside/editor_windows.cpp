/*
 * Keeps a map of one process's top-level X windows and sends them events whose answers show that
 * the process is serving its queue. Rescan rebuilds windows_ from the root's children, asking
 * Classify about those not yet settled, and Follow adjusts the map between scans. Windows of other
 * processes go into foreign_, so they are not asked about again. The constructor only interns
 * atoms: Count stays 0 and Ping reaches no window until Rescan or Follow has found one.
 */
#include "bench/outside/editor_windows.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace kestal::outside {
namespace {

// XCB replies are allocated with malloc and must be freed by the caller. A null reply is fine, as
// unique_ptr then skips the deleter.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Take(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

}  // namespace

EditorWindows::EditorWindows(xcb_connection_t* connection, xcb_window_t root, std::uint32_t pid)
    : connection_(connection), root_(root), pid_(pid) {
  protocols_ = Atom("WM_PROTOCOLS");
  ping_ = Atom("_NET_WM_PING");
  pidAtom_ = Atom("_NET_WM_PID");
}

xcb_atom_t EditorWindows::Atom(const char* name) const {
  // The 0 has the server create the atom if it does not exist; a failed request gives
  // XCB_ATOM_NONE.
  auto reply = Take(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void EditorWindows::Rescan() {
  auto tree = Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  // After a failed query the windows known so far stay.
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  std::map<xcb_window_t, Known> still;
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const xcb_window_t window = children[i];
    if (foreign_.contains(window)) continue;
    auto known = windows_.find(window);
    Known entry = known == windows_.end() ? Known{} : known->second;
    // Once ours, a window is not classified again, which saves round trips and leaves mapped to
    // Follow.
    if (!entry.ours) Classify(window, entry);
    if (!foreign_.contains(window)) still[window] = entry;
  }
  windows_.swap(still);
}

// A window is the process's when its _NET_WM_PID names it and it takes _NET_WM_PING; a window
// whose pid is not set yet is looked at again on the next scan.
void EditorWindows::Classify(xcb_window_t window, Known& known) {
  auto pid = Take(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  // An unset property has length 0. Returning without a mark in foreign_ is what gets the window
  // classified again.
  if (!pid || xcb_get_property_value_length(pid.get()) != 4) return;
  std::uint32_t owner = 0;
  std::memcpy(&owner, xcb_get_property_value(pid.get()), 4);
  if (owner != pid_) {
    foreign_[window] = true;
    return;
  }
  auto protocols = Take(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, protocols_, XCB_ATOM_ATOM, 0, 16),
      nullptr));
  if (!protocols) return;
  // The length is in bytes and an atom takes 4, so 8 bytes hold 2 atoms; the request fetches at
  // most 16.
  const int count = xcb_get_property_value_length(protocols.get()) / 4;
  std::vector<xcb_atom_t> atoms(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(atoms.data(), xcb_get_property_value(protocols.get()), count * 4u);
  for (const xcb_atom_t atom : atoms) known.ours = known.ours || atom == ping_;
  auto attributes = Take(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr));
  known.mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

int EditorWindows::Count() const {
  int count = 0;
  for (const auto& entry : windows_) count += entry.second.ours;
  return count;
}

std::string EditorWindows::Name(xcb_window_t window) const {
  auto name = Take(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr));
  if (!name) return "?";
  // The request asks for 64 units of 4 bytes, so a longer name is cut at 256 bytes; an unset one
  // gives an empty string.
  return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
}

std::string EditorWindows::Follow(const xcb_generic_event_t& event) {
  // The top bit marks events sent by a client with SendEvent; without it they are followed like
  // the server's own.
  const int type = event.response_type & 0x7f;
  if (type == XCB_CREATE_NOTIFY) {
    Rescan();
  } else if (type == XCB_DESTROY_NOTIFY) {
    const auto& destroyed = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
    // The server may give out a window id again, so a mark left in either map would misjudge the
    // new window.
    windows_.erase(destroyed.window);
    foreign_.erase(destroyed.window);
  } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
    const xcb_window_t window =
        type == XCB_MAP_NOTIFY ? reinterpret_cast<const xcb_map_notify_event_t&>(event).window
                               : reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window;
    auto known = windows_.find(window);
    // The pid may have been set after the window was created, so an unsettled window is looked at
    // once more before its event is dropped.
    if (known == windows_.end() || !known->second.ours) {
      Rescan();
      known = windows_.find(window);
    }
    if (known == windows_.end() || !known->second.ours) return {};
    known->second.mapped = type == XCB_MAP_NOTIFY;
    std::string change(1, known->second.mapped ? '+' : '-');
    change += Name(window);
    return change;
  }
  return {};
}

void EditorWindows::Ping(std::uint32_t serial) {
  for (const auto& [window, known] : windows_) {
    if (!known.ours) continue;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = protocols_;
    ping.data.data32[0] = ping_;
    ping.data.data32[1] = serial;
    // A reply has the root in its window field, so the pinged window is named here.
    ping.data.data32[2] = window;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ping));
    // An Expose only where the window is shown: one for a hidden window would tell the toolkit
    // it is on screen. Its area is small and never empty (an empty one means hidden, too).
    if (!known.mapped) continue;
    xcb_expose_event_t expose{};
    expose.response_type = XCB_EXPOSE;
    expose.window = window;
    expose.width = 8;
    expose.height = 8;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_EXPOSURE,
                   reinterpret_cast<const char*>(&expose));
  }
  // XCB buffers requests; without the flush the pings could wait there.
  xcb_flush(connection_);
}

std::int64_t EditorWindows::PingReply(const xcb_generic_event_t& event) const {
  if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return -1;
  const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
  if (message.window != root_ || message.type != protocols_ || message.data.data32[0] != ping_)
    return -1;
  // Widened to 64 bits, so serial 4294967295 stays distinct from -1.
  return message.data.data32[1];
}

}  // namespace kestal::outside
