/*
 * Shows the modal file dialogs and message boxes and turns the user's answer into a plain value.
 * Both file choosers share one helper and differ only in the accept mode. The message boxes are
 * built by separate functions that do not show them; the methods then run each box and delete it.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString chooseFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter, const QString &startDir)
{
    QFileDialog dialog(parent, QString(), startDir, filter);
    dialog.setAcceptMode(mode);
    // AnyFile accepts a name that does not exist, for opening as well as for saving, so callers
    // must be ready for a missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QString());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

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
    // The parent would otherwise keep the box until its own end, so boxes would pile up with each
    // message.
    delete box;
}

bool DesktopDialogs::askToMakeThumbnails(QWidget *parent, const QString &question)
{
    QMessageBox *box = createThumbnailsQuestion(parent, question);
    box->exec();
    // Read before the box is deleted. Make Thumbnails is the default button, so it alone gives
    // true; Escape and closing count as the escape button, Skip.
    const bool make = box->clickedButton() == box->defaultButton();
    delete box;
    return make;
}

QMessageBox *createThumbnailsQuestion(QWidget *parent, const QString &question)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Folvane"), question, QMessageBox::NoButton,
                                parent);
    box->setTextFormat(Qt::PlainText);
    QPushButton *make = box->addButton(QStringLiteral("Make Thumbnails"), QMessageBox::AcceptRole);
    QPushButton *skip = box->addButton(QStringLiteral("Skip"), QMessageBox::RejectRole);
    box->setDefaultButton(make);
    box->setEscapeButton(skip);
    return box;
}

QMessageBox *createMessageBox(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Folvane"), text, QMessageBox::Ok, parent);
    // Messages quote list lines and file names, which may look like markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}
