/*
 * Keeps one window per user and display by passing a later start's request over a local socket.
 * WindowSocketPath names the meeting point. HandToOpenWindow must be tried there first, and Listen
 * called only when it returns false, because Listen may remove the socket it finds. A request has
 * no length field: the sender closes the connection to end it, and Accept decodes the bytes and
 * emits Requested only then. Both ends compare user ids before any request byte is written or
 * read.
 */
#include "app/window/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLocalSocket>

#include "workflow/private_state.h"

namespace tessaly {
namespace {

// Applies to connecting and to closing separately, so a start can wait about twice this long.
constexpr int kWaitMilliseconds = 2000;
// Far more than any list of documents; a peer sending more is not heard.
constexpr qsizetype kMostRequestBytes = qsizetype{4} << 20;
// A request is NUL-terminated entries: absolute paths, and this flag.
constexpr const char* kChooseFolderEntry = "--choose-work-folder";

// Asks the kernel who holds the other end; a failed query counts as a stranger.
bool PeerIsUser(qintptr descriptor) {
  struct ucred peer = {};
  socklen_t size = sizeof peer;
  return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

// The display's name, as a file name may hold it.
QString DisplayName() {
  // DISPLAY counts only when WAYLAND_DISPLAY is unset. ":0" becomes "_0", and a slash cannot split
  // the file name.
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
  for (QChar& character : display) {
    if (!character.isLetterOrNumber()) character = '_';
  }
  return display;
}

QByteArray Encode(const WindowRequest& request) {
  QByteArray bytes;
  if (request.choose_work_folder) bytes.append(kChooseFolderEntry).append('\0');
  for (const auto& document : request.documents) bytes.append(document.c_str()).append('\0');
  return bytes;
}

WindowRequest Decode(const QByteArray& bytes) {
  WindowRequest request;
  // Each entry ends in NUL, so the split yields an empty last piece, which matches neither branch
  // and is dropped, as relative paths are.
  for (const QByteArray& entry : bytes.split('\0')) {
    if (entry == kChooseFolderEntry) {
      request.choose_work_folder = true;
    } else if (entry.startsWith('/')) {
      request.documents.emplace_back(entry.toStdString());
    }
  }
  return request;
}

}  // namespace

std::optional<QString> WindowSocketPath() {
  const auto folder = WindowSocketFolder();
  if (!folder) return std::nullopt;
  return QFile::decodeName(folder->c_str()) + "/window-" + DisplayName();
}

bool HandToOpenWindow(const QString& socket, const WindowRequest& request) {
  QLocalSocket window;
  window.connectToServer(socket);
  if (!window.waitForConnected(kWaitMilliseconds) || !PeerIsUser(window.socketDescriptor())) return false;
  window.write(Encode(request));
  window.disconnectFromServer();
  // The close may already be complete, and waiting on an unconnected socket would report failure,
  // so the state is looked at first.
  return window.state() == QLocalSocket::UnconnectedState || window.waitForDisconnected(kWaitMilliseconds);
}

WindowListener::WindowListener(QObject* parent) : QObject(parent) {
  connect(&server_, &QLocalServer::newConnection, this, &WindowListener::Accept);
}

bool WindowListener::Listen(const QString& socket) {
  // Access options take effect only when set before listen.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (server_.listen(socket)) return true;
  // Nobody answered there a moment ago: the socket of a window that died.
  QLocalServer::removeServer(socket);
  return server_.listen(socket);
}

void WindowListener::Accept() {
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!PeerIsUser(peer->socketDescriptor())) {
      peer->abort();
      continue;
    }
    auto received = std::make_shared<QByteArray>();
    connect(peer, &QLocalSocket::readyRead, peer, [peer, received] {
      received->append(peer->readAll());
      if (received->size() > kMostRequestBytes) peer->abort();
    });
    // Collects bytes that readyRead has not delivered. The size is tested again because abort() on
    // an oversized request also ends up here, and that request must not be decoded.
    connect(peer, &QLocalSocket::disconnected, this, [this, peer, received] {
      received->append(peer->readAll());
      if (received->size() <= kMostRequestBytes) emit Requested(Decode(*received));
    });
  }
}

}  // namespace tessaly
