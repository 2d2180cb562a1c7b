#pragma once
// The status bar along the bottom of the window: the document count, the run's status
// and the version, each on its own panel.

#include <array>

#include <QLabel>
#include <QWidget>

namespace tessaly {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 22;
  // The panels, left to right; the version's is filled by the bar itself.
  static constexpr int kDocumentCount = 0;
  static constexpr int kRunStatus = 1;

  explicit StatusBar(QWidget* parent = nullptr);

  QString PanelText(int panel) const;
  // Does nothing for a panel the bar does not have.
  void SetPanelText(int panel, const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QLabel*, 3> panels_{};
};

}  // namespace tessaly
