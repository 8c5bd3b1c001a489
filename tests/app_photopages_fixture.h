#pragma once

#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"
#include "generate_fakephotos.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// One block of a photo list, as the File List box holds it.
inline QString listBlock(const QString &image, const QString &thumb, const QString &alt,
                         const QStringList &captions = {})
{
    QString block = QStringLiteral("image=\"%1\"\r\nthumb=\"%2\"\r\nalt=\"%3\"\r\n").arg(image, thumb, alt);
    for (const QString &caption : captions)
        block += caption + QLatin1String("\r\n");
    return block;
}

// A list of blocks, an empty line between two, and the end marker.
inline QString photoList(const QStringList &blocks)
{
    return blocks.join(QLatin1String("\r\n")) + QLatin1String("END");
}

// The lines of a page file, without their CR LF.
inline QStringList pageFileLines(const QByteArray &bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1String("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A window on a temporary gallery: photos/ and thumbs/ directories, the
// input settings pointing at them, and dialogs that record their messages.
class PagesRunWindow
{
public:
    PagesRunWindow()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("photos"));
        QDir(m_dir.path()).mkpath(QStringLiteral("thumbs"));
        form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&dialogs));
        form->TextGraphicsPathInput->setText(photos());
        form->TextThumbnailsPathInput->setText(thumbs());
        form->show();
    }

    QString photos() const { return m_dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return m_dir.path() + QStringLiteral("/thumbs/"); }

    void addPhoto(const QString &name, const QByteArray &bytes) { QVERIFY(writeFileBytes(photos() + name, bytes)); }
    void addThumb(const QString &name, const QByteArray &bytes) { QVERIFY(writeFileBytes(thumbs() + name, bytes)); }
    QByteArray page(const QString &name) const { return readFileBytes(photos() + name); }
    QStringList photoDirectory() const { return QDir(photos()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    void setList(const QStringList &blocks) { form->TextFileList->setText(photoList(blocks)); }
    void run() { QTest::mouseClick(form->CommandStartIndividualPages, Qt::LeftButton); }
    QString output() const { return form->TextDebug->text(); }

    // Runs action once, at the yield that follows the entry whose image name is
    // given (the Current Photo box shows it then).
    void atYieldAfter(const QString &imageName, std::function<void()> action)
    {
        auto *timer = new QTimer(form.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, imageName, action] {
            if (form->TextCurrentPhoto->text() != imageName)
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start();
    }

    FakeDialogs::Record dialogs;
    std::unique_ptr<Form1> form;

private:
    QTemporaryDir m_dir;
};
