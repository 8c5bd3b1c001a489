#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QString chooseFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                   const QString &startDir)
{
    QFileDialog dialog(parent, QString(), startDir, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QString());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString DesktopDialogs::chooseSaveFile(QWidget *parent, const QString &filter, const QString &startDir)
{
    return chooseFile(parent, QFileDialog::AcceptSave, filter, startDir);
}

QString DesktopDialogs::chooseOpenFile(QWidget *parent, const QString &filter, const QString &startDir)
{
    return chooseFile(parent, QFileDialog::AcceptOpen, filter, startDir);
}

void DesktopDialogs::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox *box = createMessageBox(parent, text);
    box->exec();
    delete box;
}

QMessageBox *createMessageBox(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Folvane"), text, QMessageBox::Ok, parent);
    // Messages quote list lines and file names, which may look like markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}
