/*
 * Stands in for the window's dialogs: each call records that it was shown, then takes the next
 * answer from its own queue, or cancels when the queue is empty. Messages can also be opened as
 * real boxes, which a timer closes by sending Enter.
 */
#include "tests/window/scripted_dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace tessaly::test {
namespace {

// The next answer, or when_none if none is left. It overwrites when_none rather than
// building a new local, which g++ 12 takes for a maybe-uninitialized optional.
template <typename Answer>
Answer Next(std::deque<Answer>& answers, Answer when_none) {
  if (!answers.empty()) {
    when_none = std::move(answers.front());
    answers.pop_front();
  }
  return when_none;
}

void PressEnter(QWidget& widget) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
    // The focus widget is looked up anew for each event; without one, the widget itself gets the
    // key.
    QApplication::sendEvent(widget.focusWidget() ? widget.focusWidget() : &widget, &key);
  }
}

void ShowAndPress(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Tessaly", text, QMessageBox::Ok, QApplication::activeWindow());
  QTimer press;
  // The timer repeats every 20 ms inside the loop that exec runs, so ticks before the box becomes
  // active do nothing and a later one presses Enter.
  QObject::connect(&press, &QTimer::timeout, &box, [&box] {
    if (box.isActiveWindow()) PressEnter(box);
  });
  press.start(20);
  box.exec();
}

}  // namespace

std::optional<std::vector<std::filesystem::path>> ScriptedDialogs::OpenDocuments() {
  ++open_shown;
  return Next(open_answers, std::optional<std::vector<std::filesystem::path>>());
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveArchivePath() {
  ++archive_shown;
  return Next(archive_answers, std::optional<std::filesystem::path>());
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveInformationPath() {
  ++information_shown;
  return Next(information_answers, std::optional<std::filesystem::path>());
}

std::optional<std::filesystem::path> ScriptedDialogs::ChooseWorkFolder(const std::filesystem::path& initial) {
  folder_dialog_starts.push_back(initial);
  return Next(folder_answers, std::optional<std::filesystem::path>());
}

bool ScriptedDialogs::Message(MessageKind kind, const QString& text) {
  boxes.push_back({kind, text});
  if (show_boxes) ShowAndPress(text);
  // Only a question takes an answer from the queue; other kinds return false and leave it
  // untouched.
  return kind == MessageKind::kQuestion && Next(question_answers, false);
}

}  // namespace tessaly::test
