#pragma once

#include <QByteArray>
#include <QString>

// A configuration file that was read but cannot give its settings; nothing was
// changed. A file that cannot be read at all is a FileFault.
struct ConfigurationFault {
    enum class What {
        InvalidHeader,  // the first line is neither version's header
        Incomplete,     // line is missing or shorter than its key
        LineTooLong,    // line holds more after its key than a setting can hold
    };
    What what = What::InvalidHeader;
    QString path;  // the file as the user named it; empty for lines read from no file
    int line = 1;  // the 1-based line at fault: 1 for the header
    // With InvalidHeader: the start of the first line as it stands, a few
    // dozen bytes at most, for a message to quote.
    QByteArray firstLine = {};
};
