#include "photolist/parsephotolist.h"

#include "photolist/listfaults.h"
#include "photolist/photoblock.h"
#include "text/controlcharacters.h"

#include <optional>

// The list is read through one position that only moves forward: the text behind
// it is never copied or shortened, so a list of any length parses in one pass.
// The reading rules:
// - an entry begins at a line whose first five characters are "image"; the
//   thumbnail and alt lines are simply the next two lines, whatever they begin
//   with, and the caption lines the CaptionLines lines after those;
// - values are cut at fixed places: after the first seven characters of the
//   image and thumbnail lines ("image="" and "thumb="") and the first five of the
//   alt line ("alt=""), and before the last character of each of these lines;
//   a caption is its whole line;
// - the image line alone must have its double quotes at those two places and no
//   other one, since its name decides the file that a page is written to; the
//   other lines are not looked at beyond their length, except that the image
//   and thumbnail names must each name a file inside its folder (no control
//   character, no "/", not "." or "..");
// - between entries the search for the next "image" moves one character at a
//   time, except that the very first search of a parse drops a whole line;
// - the end marker is found by its first three characters "END", and only where
//   an entry would begin; nothing after it is read.

namespace {

constexpr QChar CR = QLatin1Char('\r');

class ListReader
{
public:
    explicit ListReader(QStringView text) : m_text(text) {}

    qsizetype position() const { return m_pos; }
    bool startsWith(QStringView word) const { return m_text.sliced(m_pos).startsWith(word); }

    // Moves on towards the next image line: the first move of a parse drops
    // everything through the first line end, each later one a single character.
    // False when that would run past the end of the text.
    bool searchDrop()
    {
        if (!m_movedYet) {
            m_movedYet = true;
            const qsizetype cr = m_text.indexOf(CR, m_pos);
            if (cr < 0)
                return false;
            return moveTo(cr + 2);
        }
        return moveTo(m_pos + 1);
    }

    // The line that starts at the position, without its CR; nullopt when no CR
    // follows before the end of the text.
    std::optional<QStringView> readLine()
    {
        m_movedYet = true;
        const qsizetype cr = m_text.indexOf(CR, m_pos);
        if (cr < 0)
            return std::nullopt;
        return m_text.sliced(m_pos, cr - m_pos);
    }

    // Steps over the line just read, its CR and the one character behind the CR.
    // False when the CR was the text's last character.
    bool dropThroughLineEnd(QStringView line) { return moveTo(m_pos + line.size() + 2); }

private:
    bool moveTo(qsizetype next)
    {
        if (next > m_text.size())
            return false;
        m_pos = next;
        return true;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_movedYet = false;  // whether a line has been read or a search made
};

// One parse: the reader, the entries so far and the settings.
class Parse
{
public:
    Parse(QStringView text, const PhotoListSettings &settings)
        : m_text(text)
        , m_reader(text)
        , m_settings(settings)
        , m_captionLines(qMax(settings.captionLines, 0))
        , m_faults(text, m_captionLines)
    {
    }

    Result<PhotoList> run()
    {
        if (m_text.isEmpty())
            return m_faults.emptyList();
        while (!m_reader.startsWith(photoListEndMarker)) {
            if (!findImageLine() || !readEntry())
                return m_fault;
        }
        return PhotoList{std::move(m_entries)};
    }

private:
    qsizetype entryNumber() const { return qsizetype(m_entries.size()) + 1; }

    bool findImageLine()
    {
        const qsizetype entryStart = m_reader.position();
        while (!m_reader.startsWith(u"image")) {
            if (!m_reader.searchDrop()) {
                m_fault = m_faults.noEndMarker(entryStart, entryNumber() - 1);
                return false;
            }
        }
        return true;
    }

    bool readEntry()
    {
        PhotoEntry entry;
        const qsizetype imageAt = m_reader.position();
        std::optional<QStringView> image, thumb, alt;
        if (!(image = readImageName()) || !isFileInFolder(*image, imageAt, ListLine{ListLine::Image}))
            return false;
        const qsizetype thumbAt = m_reader.position();
        if (!(thumb = readValueLine(ListLine{ListLine::Thumbnail}, 7, 1))
            || !isFileInFolder(*thumb, thumbAt, ListLine{ListLine::Thumbnail})
            || !(alt = readValueLine(ListLine{ListLine::Alt}, 5, 1)) || !readCaptions(entry.Captions))
            return false;
        entry.ImageName = image->toString();
        entry.ThumbName = thumb->toString();
        entry.AltText = alt->toString();
        if (m_settings.checkIntermediate && !makeFullSizeName(entry, imageAt))
            return false;
        m_entries.push_back(std::move(entry));
        return true;
    }

    // The image name between the two double quotes where it is cut out. A name
    // that reaches past a quote, or holds one, would put the entry's page under
    // a name no photo has.
    std::optional<QStringView> readImageName()
    {
        const qsizetype lineAt = m_reader.position();
        const std::optional<QStringView> name = readValueLine(ListLine{ListLine::Image}, 7, 1);
        if (!name)
            return std::nullopt;
        const QStringView line = m_text.sliced(lineAt, name->size() + 8);
        if (line.at(6) != QLatin1Char('"') || line.back() != QLatin1Char('"') || name->contains(QLatin1Char('"'))) {
            m_fault = m_faults.atLine(ListFault::What::UnquotedImageName, lineAt, ListLine{ListLine::Image},
                                      entryNumber());
            return std::nullopt;
        }
        return name;
    }

    // The runs open and write a name as a file inside its folder: a control
    // character would end or change the name the system is given (a NUL ends
    // it, so "a.jpg\0.jpg" would write its page over the photo), and a "/" or
    // a "." or ".." would reach another folder. The full-size name is made of
    // the image name's characters and at least four of them, so it needs no
    // look of its own. An empty name is left to the runs, as it always was.
    bool isFileInFolder(QStringView name, qsizetype lineAt, ListLine line)
    {
        for (const QChar c : name) {
            if (isControlCharacter(c)) {
                m_fault = m_faults.controlCharacter(lineAt, line, entryNumber(), c);
                return false;
            }
        }
        if (name.contains(QLatin1Char('/')) || name == u"." || name == u"..") {
            m_fault = m_faults.atLine(ListFault::What::NameLeavesFolder, lineAt, line, entryNumber());
            return false;
        }
        return true;
    }

    // Most captions are the same in every entry (the "<br>" placeholders that
    // directory reading writes): a caption equal to the one of the entry before
    // shares its text, and so does a whole list of equal captions. That keeps a
    // long list from costing an allocation per caption line.
    bool readCaptions(QStringList &captions)
    {
        static const QStringList none;
        const QStringList &before = m_entries.empty() ? none : m_entries.back().Captions;
        bool sameAsBefore = before.size() == m_captionLines;
        for (qsizetype j = 1; j <= m_captionLines; ++j) {
            const std::optional<QStringView> caption = readValueLine(ListLine{ListLine::Caption, j}, 0, 0);
            if (!caption)
                return false;
            const bool equal = before.size() == m_captionLines && *caption == before.at(j - 1);
            if (sameAsBefore && equal)
                continue;
            if (sameAsBefore) {
                captions = before.first(j - 1);
                captions.reserve(m_captionLines);
                sameAsBefore = false;
            }
            captions.append(equal ? before.at(j - 1) : caption->toString());
        }
        if (sameAsBefore)
            captions = before;
        return true;
    }

    // Reads the line at the position and steps over its line end. Its value is
    // the line less its first `skip` and last `trim` characters.
    std::optional<QStringView> readValueLine(ListLine what, qsizetype skip, qsizetype trim)
    {
        const qsizetype lineAt = m_reader.position();
        const std::optional<QStringView> line = m_reader.readLine();
        if (!line) {
            m_fault = m_faults.atLine(ListFault::What::RunsIntoEnd, lineAt, what, entryNumber());
            return std::nullopt;
        }
        if (line->size() < skip + trim) {
            m_fault = m_faults.shortLine(lineAt, what, entryNumber(), skip + trim);
            return std::nullopt;
        }
        if (!m_reader.dropThroughLineEnd(*line)) {
            m_fault = m_faults.atLine(ListFault::What::EndsAfterLine, lineAt, what, entryNumber());
            return std::nullopt;
        }
        return line->sliced(skip, line->size() - skip - trim);
    }

    // The image name without the intermediate suffix before its last four
    // characters; the characters taken out are not compared with the suffix.
    bool makeFullSizeName(PhotoEntry &entry, qsizetype imageAt)
    {
        const QString &name = entry.ImageName;
        const qsizetype keep = name.size() - m_settings.intermediateSuffixLength - 4;
        if (keep < 0) {
            m_fault = m_faults.shortImageName(imageAt, name, entryNumber(), m_settings.intermediateSuffixLength);
            return false;
        }
        entry.FullSizeName = QStringView(name).first(keep).toString();
        entry.FullSizeName.append(QStringView(name).last(4));
        entry.hasFullSizeName = true;
        return true;
    }

    QStringView m_text;
    ListReader m_reader;
    const PhotoListSettings &m_settings;
    const qsizetype m_captionLines;
    const ListFaults m_faults;
    std::vector<PhotoEntry> m_entries;
    ListFault m_fault;  // why the list cannot be read, once a step has found it
};

}  // namespace

Result<PhotoList> ParsePhotoList(const QString &listText, const PhotoListSettings &settings)
{
    return Parse(listText, settings).run();
}
