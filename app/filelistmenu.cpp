#include "app/filelistcopy.h"
#include "app/form1.h"
#include "app/multilinebox.h"
#include "app/windowrunhost.h"
#include "files/newfile.h"
#include "files/placefile.h"
#include "files/readfile.h"
#include "messages/faulttext.h"
#include "messages/windowlistmessages.h"
#include "photolist/listfile.h"
#include "runs/listupdate.h"

#include <QAction>

#include <cstdio>

// The File List's own entries in its context menu: a list file opened into
// the box or saved from it, as the command line reads and writes list files,
// and the copy kept on closing brought back. Each change of the box is one
// step that can be undone; each action is refused, as a button is, while
// another one runs.

namespace {

const QString listFilter = QStringLiteral("*.txt");

}  // namespace

void Form1::createFileListMenu()
{
    const QList<std::tuple<const char *, QString, void (Form1::*)()>> entries{
        {"openPhotoList", QStringLiteral("Open Photo List…"), &Form1::openPhotoList},
        {"savePhotoListAs", QStringLiteral("Save Photo List As…"), &Form1::savePhotoListAs},
        {"restoreLastFileList", QStringLiteral("Restore Last File List"), &Form1::restoreLastFileList},
        {"addNewPhotos", QStringLiteral("Add New Photos from Graphics Directory"),
         &Form1::addNewPhotosFromGraphicsDirectory},
    };
    for (const auto &[name, caption, action] : entries) {
        auto *entry = new QAction(caption, TextFileList);
        entry->setObjectName(QLatin1String(name));
        connect(entry, &QAction::triggered, this, [this, action] { runAction([this, action] { (this->*action)(); }); });
        TextFileList->addAction(entry);
    }
    connect(TextFileList, &MultiLineBox::contextMenuOpening, this, &Form1::updateFileListMenu);
}

void Form1::updateFileListMenu()
{
    for (QAction *entry : TextFileList->actions())
        entry->setEnabled(!m_running);
    if (!m_running)
        fileListMenuEntry("restoreLastFileList")->setEnabled(nameTaken(fileListCopyPath()));
}

QAction *Form1::fileListMenuEntry(const char *name) const
{
    for (QAction *entry : TextFileList->actions()) {
        if (entry->objectName() == QLatin1String(name))
            return entry;
    }
    return nullptr;
}

void Form1::openPhotoList()
{
    const QString path = m_dialogs->chooseOpenFile(this, listFilter, m_programDirectory);
    if (path.isEmpty())
        return;
    const Result<QByteArray> bytes = readWholeFile(path, Readable::FileOrNamedDescriptor);
    if (!bytes) {
        showMessage(faultText(bytes.fault()));
        return;
    }
    TextFileList->replaceText(photoListOfFileBytes(*bytes));
}

void Form1::savePhotoListAs()
{
    const QString path = m_dialogs->chooseSaveFile(this, listFilter, m_programDirectory);
    if (path.isEmpty())
        return;
    const Done written = replaceFile(path, photoListFileBytes(TextFileList->text()), Durability::Synced);
    if (!written)
        showMessage(faultText(written.fault()));
}

void Form1::restoreLastFileList()
{
    if (!nameTaken(fileListCopyPath())) {
        showMessage(noKeptFileListMessage());
        return;
    }
    const Result<QString> kept = readFileListCopy();
    if (!kept) {
        showMessage(faultText(kept.fault()));
        return;
    }
    TextFileList->replaceText(*kept);
}

void Form1::addNewPhotosFromGraphicsDirectory()
{
    // The box's text, CR LF and all, merged as `folvane list --update` merges
    // a list file: every byte typed stays, the new photos join beside their
    // name neighbours, their alt texts and first captions taken from the
    // photos' own texts as the commands take them. An empty box gets the
    // whole list so made.
    const QString text = TextFileList->text();
    std::optional<QByteArray> oldBytes;
    if (!text.isEmpty())
        oldBytes = text.toUtf8();
    WindowRunHost host(*this);
    const ListUpdateResult update = updatePhotoList(currentConfiguration(), oldBytes, false, host, NewBlockChoices{});
    if (update.ending != RunResult::Ending::Finished)
        return;
    const ListMerge &merge = update.merge;
    if (merge.changed() || text.isEmpty())
        TextFileList->replaceText(photoListOfFileBytes(merge.bytes));
    showMessage(newPhotosAddedMessage(merge.added, merge.missing, merge.kept));
}

void Form1::keepFileListOnClose()
{
    const QString text = TextFileList->text();
    if (text.isEmpty())
        return;
    // Closing never stops to ask or tell: a copy that cannot be kept is told
    // on standard error only.
    const Result<Placed> kept = keepFileListCopy(text);
    if (!kept)
        std::fprintf(stderr, "%s\n", qPrintable(fileListNotKeptMessage(faultText(kept.fault()))));
}
