/*
 * Asks a selection's owner for its text through a private, never mapped window and collects the
 * answer from a property of that window. ReadForeignSelection makes a Requestor for the one call,
 * opens it, and converts to UTF-8 first, then to Latin-1 if that came back empty. Convert waits
 * for the owner's notification, then reads the property once or, for a text sent in parts, one
 * increment after another. Open must succeed before Convert, which uses the window and atoms it
 * sets up. An empty text and nullopt stay distinct all the way up: nothing offered, against no
 * answer.
 */
#include "platform/text/foreign_selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace kestal {
namespace {

using Clock = std::chrono::steady_clock;

// 4-byte units read in one reply.
constexpr std::uint32_t kChunkUnits = 4u << 20;

// xcb allocates its replies and events with malloc, so they must go back through free, not delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

class Requestor {
 public:
  // xcb_connect returns a connection object even when it fails: Open checks it for an error, and
  // the destructor has to disconnect it either way.
  Requestor() : c_(xcb_connect(nullptr, nullptr)) {}
  Requestor(const Requestor&) = delete;
  Requestor& operator=(const Requestor&) = delete;
  ~Requestor() {
    if (window_ != 0) xcb_destroy_window(c_, window_);
    xcb_disconnect(c_);
  }

  bool Open() {
    if (xcb_connection_has_error(c_)) return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    if (screen == nullptr) return false;
    window_ = xcb_generate_id(c_);
    // Without this mask the server sends no PropertyNotify for the window, and a text sent in
    // increments would stall after its announcement.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    clipboard_ = Atom("CLIPBOARD");
    utf8_ = Atom("UTF8_STRING");
    incr_ = Atom("INCR");
    property_ = Atom("KESTAL_PASTE");
    return clipboard_ && utf8_ && incr_ && property_;
  }

  // The owner's text as target, in bytes: empty when it has none; nullopt when it stops answering.
  std::optional<QByteArray> Convert(xcb_atom_t selection, xcb_atom_t target,
                                    std::chrono::milliseconds quiet) {
    xcb_convert_selection(c_, window_, selection, target, property_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    // Events that don't match are dropped, among them the PropertyNotify of a value stored before
    // the notification, so it can't pass for an increment below. The mask takes off the bit that
    // marks a sent event: 0x9F becomes 0x1F, SelectionNotify.
    Owned<xcb_generic_event_t> notified = WaitFor(quiet, [&](xcb_generic_event_t* e) {
      if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
      const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
      return n->requestor == window_ && n->selection == selection;
    });
    if (!notified) return std::nullopt;
    const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(notified.get());
    if (n->property == XCB_NONE) return QByteArray();
    QByteArray text;
    xcb_atom_t type = XCB_NONE;
    if (!Read(text, type)) return std::nullopt;
    // A value of type INCR is a size, not text, hence the clear below. Read has already deleted
    // it, which tells the owner to start.
    if (type != incr_) return text;
    // In increments: each deletion of the property asks for the next; an empty one ends.
    text.clear();
    for (;;) {
      Owned<xcb_generic_event_t> changed = WaitFor(quiet, [&](xcb_generic_event_t* e) {
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        // Read's own deletion raises this event too, with the deleted state; only a new value
        // means an increment is there.
        return p->window == window_ && p->atom == property_ && p->state == XCB_PROPERTY_NEW_VALUE;
      });
      if (!changed) return std::nullopt;
      const qsizetype before = text.size();
      if (!Read(text, type)) return std::nullopt;
      if (text.size() == before) return text;
    }
  }

  xcb_atom_t Clipboard() const { return clipboard_; }
  xcb_atom_t Utf8() const { return utf8_; }

 private:
  xcb_atom_t Atom(const char* name) {
    Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
  }

  // Appends the property's value to out, then deletes it (which an owner sending increments
  // takes as the call for the next).
  bool Read(QByteArray& out, xcb_atom_t& type) {
    // Counted in 4-byte units, as the request wants: a full chunk is 16 MiB and moves offset on by
    // 4194304.
    std::uint32_t offset = 0;
    for (;;) {
      Owned<xcb_get_property_reply_t> reply(
          xcb_get_property_reply(c_,
                                 xcb_get_property(c_, 0, window_, property_,
                                                  XCB_GET_PROPERTY_TYPE_ANY, offset, kChunkUnits),
                                 nullptr));
      if (!reply) return false;
      type = reply->type;
      const int length = xcb_get_property_value_length(reply.get());
      out.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
      offset += static_cast<std::uint32_t>(length) / 4;
      if (reply->bytes_after == 0) break;
    }
    xcb_delete_property(c_, window_, property_);
    xcb_flush(c_);
    return true;
  }

  // The first event that matches, read as they come; null when none came for quiet.
  Owned<xcb_generic_event_t> WaitFor(std::chrono::milliseconds quiet,
                                     const std::function<bool(xcb_generic_event_t*)>& match) {
    const int fd = xcb_get_file_descriptor(c_);
    auto deadline = Clock::now() + quiet;
    for (;;) {
      // Events xcb has already taken off the socket would not wake poll, so its queue is emptied
      // before each wait. Any event, matching or not, renews the deadline: quiet limits the
      // silence, not the whole transfer.
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        Owned<xcb_generic_event_t> event(e);
        if (match(e)) return event;
        deadline = Clock::now() + quiet;
      }
      if (xcb_connection_has_error(c_)) return nullptr;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return nullptr;
      pollfd in{fd, POLLIN, 0};
      ::poll(&in, 1, static_cast<int>(left));
    }
  }

  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = XCB_NONE;
  xcb_atom_t utf8_ = XCB_NONE;
  xcb_atom_t incr_ = XCB_NONE;
  xcb_atom_t property_ = XCB_NONE;
};

}  // namespace

bool CanReadForeignSelection() {
  return QGuiApplication::platformName() == QStringLiteral("xcb");
}

std::optional<QString> ReadForeignSelection(QClipboard::Mode mode,
                                            std::chrono::milliseconds quiet) {
  Requestor requestor;
  if (!requestor.Open()) return std::nullopt;
  const xcb_atom_t selection = mode == QClipboard::Selection
                                   ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY)
                                   : requestor.Clipboard();
  std::optional<QByteArray> text = requestor.Convert(selection, requestor.Utf8(), quiet);
  if (text && !text->isEmpty()) return QString::fromUtf8(*text);
  // An owner that stopped answering is not asked again, which could cost a second full wait.
  if (!text) return std::nullopt;
  text = requestor.Convert(selection, XCB_ATOM_STRING, quiet);
  if (!text) return std::nullopt;
  return QString::fromLatin1(*text);
}

}  // namespace kestal
