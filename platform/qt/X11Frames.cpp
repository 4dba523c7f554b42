// Frame extents asked of the window manager over the program's own X connection.
#include "X11Frames.h"

#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace Platform {
namespace {

// How long a window manager gets to answer a request for a frame, in steps of 2 ms:
// at most a second, for a busy one; an idle one answers within a few milliseconds.
constexpr int kFrameAnswerPolls = 500;

// xcb hands out replies allocated with malloc, so free rather than delete has to release them.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
TReply<T> Owned(T* reply) {
  return TReply<T>(reply, &std::free);
}

// The connection belongs to Qt and is only borrowed here, so it must not be closed. Null without
// an application object or on a platform other than X11; the public functions test for that before
// they ask anything.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 0 has the server create an atom that does not exist yet, so a name nobody has used still
// gets a valid one. XCB_ATOM_NONE means that the request failed. Each call waits for the server's
// answer.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; empty when it is not set.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  // Any type is accepted, so this reads lists of atoms as well as numbers. The 1024 counts 32-bit
  // units: at most 4096 bytes come back, and a longer property is cut off there.
  auto reply = Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1024), nullptr));
  if (!reply || reply->format != 32) return {};
  // The length is in bytes, hence the division: 16 bytes are four values. They are copied into the
  // vector before the reply that holds them is freed.
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Window managers select substructure redirection on the root, and X lets only one client at a
// time do so. The mask read here joins the selections of all clients, so it shows another
// program's too.
bool SomeoneRedirectsTheRoot(xcb_connection_t* connection) {
  auto reply = Owned(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, Root(connection)), nullptr));
  return reply && (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

bool Supports(xcb_connection_t* connection, const char* name) {
  const xcb_atom_t wanted = Atom(connection, name);
  for (uint32_t atom : Cardinals(connection, Root(connection), Atom(connection, "_NET_SUPPORTED")))
    if (atom == wanted) return true;
  return false;
}

std::optional<QMargins> PublishedExtents(xcb_connection_t* connection, xcb_window_t window) {
  const std::vector<uint32_t> extents = Cardinals(connection, window, Atom(connection, "_NET_FRAME_EXTENTS"));
  if (extents.size() != 4) return std::nullopt;
  // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom: 1,
  // 2, 20, 3 becomes QMargins(1, 20, 2, 3).
  return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// The frame as the window tree shows it: the window's outermost ancestor below the
// root, with its border, around the window.
std::optional<QMargins> TreeFrame(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = Root(connection);
  xcb_window_t outermost = window;
  // Climbs parent by parent, since a window manager may nest the window in several of its own;
  // stops at the one directly below the root.
  for (;;) {
    auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, outermost), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == root || tree->parent == XCB_WINDOW_NONE) break;
    outermost = tree->parent;
  }
  // Still a direct child of the root: nobody has put the window into a frame.
  if (outermost == window) return std::nullopt;
  auto frame = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outermost), nullptr));
  auto client = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  auto at = Owned(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
  if (!frame || !client || !at) return std::nullopt;
  // Both positions are relative to the root, and a window's x and y mark the outer corner of its
  // border. With a frame at 100,50 of 408 x 328 and border 1, and a 400 x 300 client at 105,75:
  // left 5, top 25, outer size 410 x 330, so right 5 and bottom 5.
  const int left = at->dst_x - frame->x, top = at->dst_y - frame->y;
  const int outerWidth = frame->width + 2 * frame->border_width;
  const int outerHeight = frame->height + 2 * frame->border_width;
  return QMargins(left, top, outerWidth - left - client->width, outerHeight - top - client->height);
}

// WM_TRANSIENT_FOR and the modal state, as the window will have them once shown.
void PublishTransienceAndModality(xcb_connection_t* connection, QWindow& window) {
  const xcb_window_t id = xcb_window_t(window.winId());
  if (const QWindow* parent = window.transientParent()) {
    const xcb_window_t parentId = xcb_window_t(parent->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &parentId);
  }
  if (window.modality() != Qt::NonModal) {
    const xcb_atom_t modal = Atom(connection, "_NET_WM_STATE_MODAL");
    // Appended, so states already listed on the window stay.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        1, &modal);
  }
}

void RequestFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  // Sent to the root with the substructure masks, which is how a client message reaches the window
  // manager.
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection);
}

}  // namespace

TWindowManager CurrentWindowManager() {
  xcb_connection_t* connection = Connection();
  if (!connection) return TWindowManager::NotX11;
  if (!SomeoneRedirectsTheRoot(connection)) return TWindowManager::None;
  return Supports(connection, "_NET_REQUEST_FRAME_EXTENTS") ? TWindowManager::Ewmh : TWindowManager::Other;
}

std::optional<QMargins> AskFrameBeforeMapping(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return std::nullopt;
  const xcb_window_t id = xcb_window_t(window.winId());
  // Extents left from earlier would pass for the answer in the loop below, so they go before the
  // request is sent.
  xcb_delete_property(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"));
  PublishTransienceAndModality(connection, window);
  RequestFrameExtents(connection, id);
  // Blocks the calling thread between tries, and returns as soon as all four extents are there.
  for (int poll = 0; poll < kFrameAnswerPolls; ++poll) {
    if (auto extents = PublishedExtents(connection, id)) return extents;
    QThread::msleep(2);
  }
  return std::nullopt;
}

std::optional<QMargins> FrameNow(QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return std::nullopt;
  const xcb_window_t id = xcb_window_t(window.winId());
  // Where the extents are supported but not yet set on this window, the window tree decides.
  if (Supports(connection, "_NET_FRAME_EXTENTS"))
    if (auto extents = PublishedExtents(connection, id)) return extents;
  return TreeFrame(connection, id);
}

void PublishDesktopEntryName(QWindow& window) {
  xcb_connection_t* connection = Connection();
  const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
  if (!connection || name.isEmpty()) return;
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  // Format 8 makes the length a count of bytes, so it is taken from the UTF-8 form, without a
  // terminating zero.
  for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), Atom(connection, property),
                        utf8, 8, uint32_t(name.size()), name.constData());
}

}  // namespace Platform
