#include "app/windowrunhost.h"

#include "app/form1.h"
#include "app/multilinebox.h"
#include "messages/runmessages.h"
#include "messages/thumbnailmessages.h"

#include <QCheckBox>
#include <QLineEdit>

LiveSettings WindowRunHost::liveSettings()
{
    return {.captionLines = m_form.TextCaptionLines->text(),
            .checkIntermediate = m_form.CheckIntermediate->isChecked(),
            .graphicsPath = m_form.TextGraphicsPath->text(),
            .thumbnailPath = m_form.TextThumbnailPath->text()};
}

bool WindowRunHost::takeTurn()
{
    return m_form.YieldToWindow();
}

void WindowRunHost::photoIsNext(const QString &imageName, qsizetype, qsizetype)
{
    m_form.TextCurrentPhoto->setText(imageName);
    // A long name shows from its start, as in a box just filled.
    m_form.TextCurrentPhoto->setCursorPosition(0);
}

void WindowRunHost::startList()
{
    m_form.TextFileList->setText(QString());
}

void WindowRunHost::appendToList(const QString &piece)
{
    m_form.TextFileList->appendText(piece);
}

void WindowRunHost::appendOutputLine(const QString &line)
{
    m_form.AppendOutputLine(line);
}

void WindowRunHost::report(const RunMessage &message)
{
    // The window tells no tally: the thumbnails made show in the gallery, and
    // those that failed were told.
    if (std::holds_alternative<ThumbnailsTallied>(message))
        return;
    // The templates used are told once, after the run's closing lines.
    if (std::holds_alternative<TemplatesUsed>(message)) {
        m_form.AppendOutputLine(messageText(message));
        return;
    }
    QString text = messageText(message);
    if (const auto *unmeasured = std::get_if<ImagesNotMeasured>(&message);
        unmeasured && unmeasured->thumbnailsToMake > 0)
        text += QLatin1Char('\n') + windowThumbnailsToMakeHint(unmeasured->thumbnailsToMake);
    m_form.showMessage(text);
}

ThumbnailsAnswer WindowRunHost::askToMakeThumbnails(const ThumbnailsQuestion &question)
{
    ThumbnailsAnswer answer;
    answer.make = m_form.askToMakeThumbnails(makeThumbnailsQuestion(
        question.toMake, question.photos, question.thumbnailFolder, question.longSide, question.doubleSizeToMake));
    // The window offers no @2x copies of its own: the run makes them where
    // a template of the site's names them.
    return answer;
}
