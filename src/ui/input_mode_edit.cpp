#include "ui/input_mode_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "engine/integer_text.h"

namespace {

// Keeps the characters an integers-only field takes as typed input. Control codes are keys,
// not characters: Qt gives Delete the text 0x7F, and it must edit like Backspace (0x08).
QString typedIntegerCharacters(const QString& typed) {
    QString kept;
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control || (c >= u'0' && c <= u'9') || c == u'-') {
            kept += c;
        }
    }
    return kept;
}

// Ctrl and Ctrl+Shift keys are the field's shortcuts (paste, copy, select all): the field never
// takes them as typed text, whatever text the platform attaches to them ("v" for Ctrl+V on some).
bool isShortcutKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier ||
           modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace

InputModeEdit::~InputModeEdit() {
    stopWaiting();
}

void InputModeEdit::setInputMode(InputMode mode) {
    mode_ = mode;
    stopWaiting();
}

void InputModeEdit::keyPressEvent(QKeyEvent* event) {
    if (mode_ == InputMode::IntegerOnly && !event->text().isEmpty() && !isShortcutKey(event)) {
        const QString kept = typedIntegerCharacters(event->text());
        if (kept != event->text()) {
            if (!kept.isEmpty()) {
                QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept,
                                   event->isAutoRepeat(), static_cast<ushort>(event->count()));
                QLineEdit::keyPressEvent(&filtered);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void InputModeEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (mode_ == InputMode::IntegerOnly && !event->commitString().isEmpty()) {
        const QString kept = typedIntegerCharacters(event->commitString());
        if (kept != event->commitString()) {
            QInputMethodEvent filtered(event->preeditString(), event->attributes());
            filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
            QLineEdit::inputMethodEvent(&filtered);
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void InputModeEdit::focusInEvent(QFocusEvent* event) {
    // Back from another window or a popup: the field was never left.
    stopWaiting();
    QLineEdit::focusInEvent(event);
}

void InputModeEdit::focusOutEvent(QFocusEvent* event) {
    if (mode_ == InputMode::IntegerOnly) {
        switch (event->reason()) {
            case Qt::PopupFocusReason:
                // The field's own context menu or another popup: the focus comes back here
                // when it closes, unless the popup hands it to another control.
                break;
            case Qt::ActiveWindowFocusReason:
                // Another window took the keyboard; the field is left only if the focus
                // lands on another control when this window is active again.
                waitForFocusElsewhere();
                break;
            default:
                normalise();
                break;
        }
    }
    QLineEdit::focusOutEvent(event);
}

void InputModeEdit::waitForFocusElsewhere() {
    if (focusWatch_) return;
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now == this) return;
        stopWaiting();
        normalise();
    });
}

void InputModeEdit::stopWaiting() {
    if (focusWatch_) disconnect(focusWatch_);
    focusWatch_ = {};
}

QString InputModeEdit::settledText() const {
    if (mode_ != InputMode::IntegerOnly) return text();
    const QByteArray bytes = text().toUtf8();
    return QString::fromStdString(
        normalizeIntegerText(std::string_view(bytes.constData(), bytes.size())));
}

void InputModeEdit::normalise() {
    const QString normalised = settledText();
    if (normalised != text()) setText(normalised);
}
