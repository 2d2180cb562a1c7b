#pragma once
// One window per user and display: a second start ("Open with Tessaly", tessaly-gui
// FILE...) hands what it was asked to do to the window already open and ends. They meet
// at a local socket in a private folder of the user's; each side checks that the other
// is a process of the same user before it trusts a byte.

#include <filesystem>
#include <optional>
#include <vector>

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tessaly {

// What a start asks of the window: documents to list, and whether to choose the folder.
struct WindowRequest {
  bool choose_work_folder = false;
  std::vector<std::filesystem::path> documents;  // absolute
};

// The socket of the window on this display; nullopt when no private folder can hold it.
std::optional<QString> WindowSocketPath();

// Hands the request to the window listening at `socket`; false when none listens there
// (or it is not the user's own), so that this start opens the window itself.
bool HandToOpenWindow(const QString& socket, const WindowRequest& request);

class WindowListener : public QObject {
  Q_OBJECT

 public:
  explicit WindowListener(QObject* parent = nullptr);
  // Listens at `socket`, replacing a socket a dead window left; false when it cannot.
  bool Listen(const QString& socket);

 signals:
  void Requested(const tessaly::WindowRequest& request);

 private:
  void Accept();

  QLocalServer server_;
};

}  // namespace tessaly

Q_DECLARE_METATYPE(tessaly::WindowRequest)
