#pragma once
// While a run works, the window paints but takes no input: clicks, keys and the close
// button aimed at it are dropped, not replayed once the run has ended. Dialogs the run
// opens work as usual.

#include <QObject>
#include <QWidget>

namespace tessaly {

class RunInputGuard : public QObject {
  Q_OBJECT

 public:
  explicit RunInputGuard(QWidget* window);
  // Drops the input that arrived since the window last painted, then lets input through.
  ~RunInputGuard() override;
  RunInputGuard(const RunInputGuard&) = delete;
  RunInputGuard& operator=(const RunInputGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace tessaly
