#pragma once

#include <QLineEdit>
#include <QMetaObject>

enum class InputMode {
    FreeText,
    IntegerOnly,
};

// An edit field that can switch to taking integers only: typed characters other than digits
// and "-" are dropped (control characters pass, so Backspace, Delete and the clipboard keys
// work), pasted text is taken as it is, and the text is normalised when the keyboard focus
// moves to another control.
class InputModeEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    ~InputModeEdit() override;

    InputMode inputMode() const { return mode_; }
    void setInputMode(InputMode mode);
    // The text as it will be once the field is left: what a batch started now reads. The
    // field itself is not changed.
    QString settledText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void normalise();
    void waitForFocusElsewhere();
    void stopWaiting();

    InputMode mode_ = InputMode::FreeText;
    // Set while the window is inactive with the focus last in this field: the field is left
    // only if the focus lands elsewhere once the window is back.
    QMetaObject::Connection focusWatch_;
};
