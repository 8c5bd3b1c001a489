#pragma once

#include <QString>

// Something the file system refused or did not hold.
struct FileFault {
    enum class What {
        CannotRead,               // the file could not be opened or read
        CannotWrite,              // the file could not be written whole
        NotRegularFile,           // a folder, pipe or device stands where a regular file is to be read
        NotRegularFileToReplace,  // a folder, socket or device stands where a file is to be written
        CannotCreateFolder,       // path is the folder that could not be made
        CannotList,               // path is the folder that could not be listed; ENOTDIR when it is none
        AlreadyExists,            // a file that must be new is there already
        TooLarge,                 // the file holds more than sizeLimit bytes, more than is read of one
        OutsideItsFolder,         // path is a link that leads out of the folder it stands in
    };
    What what = What::CannotRead;
    QString path;          // as the user typed it, or as it was joined
    int systemError = 0;   // the errno the system gave, or 0
    QString cause;         // a cause the system gave no number for (a library's own text), or empty
    qint64 sizeLimit = 0;  // TooLarge: the most bytes that are read of the file
};
