#pragma once

#include <QObject>

class QWidget;

// Keeps every tooltip of the program clear of one control (RenameButton): a tall row preview
// shown below the pointer would otherwise lie over the button and take its click until the
// pointer moves. A tooltip that would cover it is moved above it, or else beside it.
class TooltipPlacement : public QObject {
    Q_OBJECT

public:
    explicit TooltipPlacement(QWidget& keptClear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeClear(QWidget& tip);

    QWidget& keptClear_;
    // Our own move raises the events we watch: it is not placed again from inside itself.
    bool placing_ = false;
};
