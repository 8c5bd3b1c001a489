#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// What to do with a character that windows-1252 cannot hold.
enum class Unencodable {
    QuestionMark,        // stored as '?'; callers that must not lose text check first
    CharacterReference,  // stored as an HTML numeric character reference, "&#937;"
};

// Appends text to out as windows-1252, one byte per character.
void appendWindows1252(QByteArray &out, QStringView text, Unencodable how);

// Index of the first character of text that windows-1252 cannot hold, or -1.
qsizetype firstNonWindows1252(QStringView text);

// Decodes windows-1252 bytes; every byte has a character.
QString fromWindows1252(QByteArrayView bytes);
