#include "ui/folder_picker.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QTreeView>
#include <QUrl>
#include <vector>

#include "ui/edit_text.h"
#include "ui/main_window.h"
#include "ui/run_gate.h"
#include "ui/window_language.h"

const QString MainWindow::kFolderPrompt =
    QStringLiteral("请选择您要查找的文件夹并单击‘确定’按钮！");

namespace {

// Puts the prompt in a row of its own above everything else in the dialog, where the user
// reads it before choosing; the window title alone is easily missed.
void showPromptAbove(QFileDialog& dialog, const QString& prompt) {
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("FolderPrompt"));
    label->setWordWrap(true);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) {
        label->setGeometry(0, 0, dialog.width(), label->sizeHint().height());
        return;
    }
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    const int rows = grid->rowCount();
    const int columns = grid->columnCount();
    std::vector<int> stretch;
    for (int row = 0; row < rows; ++row) stretch.push_back(grid->rowStretch(row));
    while (grid->count() > 0) {
        Placed p{nullptr, 0, 0, 1, 1};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    grid->addWidget(label, 0, 0, 1, columns);
    grid->setRowStretch(0, 0);
    for (const Placed& p : placed) {
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
    }
    for (int row = 0; row < rows; ++row) grid->setRowStretch(row + 1, stretch[row]);
}

// Qt's Chinese translation lacks the word for a folder's type, which the list would show in
// English: the window's own word is used in every language.
class FolderTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? MainWindow::tr("文件夹") : QFileIconProvider::type(info);
    }
};

// Qt writes a folder's date in the system's locale, in English month names under C/POSIX,
// where the window speaks Chinese: dates are written in the window's language.
class DatesInTheWindowsLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != 3 || !files) {
            return QIdentityProxyModel::data(index, role);
        }
        return windowLocale().toString(files->lastModified(mapToSource(index)),
                                       QLocale::ShortFormat);
    }
};

// Every column but the name is as wide as its longest entry or title, the name takes the rest,
// and the dialog is wide enough for all of them: no column is cut.
void fitColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    dialog.resize(qMax(dialog.width(), 720), dialog.height());
}

}  // namespace

// Qt's dialogs keep their history, last folder and view in a settings file that every Qt
// program shares, read when a dialog opens and written when it closes. This program keeps
// no settings: that file is placed under /dev/null, a path that can never be a folder, so
// there is nothing to read and every write fails, for root too.
void keepNoToolkitSettings() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
        QSettings::setPath(QSettings::IniFormat, scope, nowhere);
    }
}

QString showSystemFolderDialog(QWidget* parent, const QString& prompt) {
    keepNoToolkitSettings();
    // Qt's own dialog: it has the field to type a folder in on every desktop.
    FolderTypeNames typeNames;
    QFileDialog dialog(parent, prompt, QStringLiteral("/"));
    dialog.setIconProvider(&typeNames);
    dialog.setProxyModel(new DatesInTheWindowsLanguage(&dialog));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // The prompt tells the user to click "确定" ("OK" in English): the button says so.
    dialog.setLabelText(QFileDialog::Accept, MainWindow::tr("确定"));
    dialog.setLabelText(QFileDialog::Reject, MainWindow::tr("取消"));
    showPromptAbove(dialog, prompt);
    fitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // A confirmed item without a file-system path gives the empty text.
    return dialog.selectedUrls().value(0).toLocalFile();
}

void MainWindow::browseFolder() {
    if (!gate_->allows(UserAction::PickFolder)) return;
    const QString prompt = tr("请选择您要查找的文件夹并单击‘确定’按钮！");
    const QString folder = showFolderDialog ? showFolderDialog(this, prompt) : QString();
    // A cancelled dialog empties the field too.
    writeEditText(folderEdit_, folder);
}
