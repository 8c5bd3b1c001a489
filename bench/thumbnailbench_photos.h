#pragma once

// The thumbnail bench's photo sets: photo-like pictures drawn from a seed
// (smooth gradients, shapes, striped textures and per-pixel grain, so that an
// entropy coder has as much to do as with a camera's photo), written by
// libjpeg (JPEG) or Qt's writers (PNG, WebP), on tmpfs, and kept between runs
// in a folder named by a key of everything that makes them.

#include <QString>
#include <QStringList>

enum class SetFormat { Jpeg, Png, Webp };

// One kind of photo the bench measures.
struct SetKind {
    QString id;     // a word for --sets and file names: "baseline420"
    QString label;  // as the table shows it: "baseline 4:2:0 q85"
    SetFormat format;
    int width;
    int height;
    int countPer40;  // photos in the set when a JPEG set holds 40
    bool progressive = false;
    bool subsampled = false;  // 4:2:0 chroma; 4:4:4 otherwise
    int quality = 85;
};

// The six kinds, in the table's order.
const QList<SetKind> &setKinds();

// How large the sets are made.
struct SetSize {
    int jpegPhotos = 40;  // photos in a JPEG set; the others hold countPer40 / 40 of it
    double scale = 1.0;   // of the width and height
};

// A set made on disk: its folder and its photos' file names, in order.
struct PhotoSet {
    SetKind kind;
    QString folder;
    QStringList names;
    int width = 0;
    int height = 0;
    qint64 bytes = 0;
    bool madeNow = false;  // false when every photo came from the cache

    QString path(const QString &name) const { return folder + QLatin1Char('/') + name; }
};

// The set of kind at size in root, in a folder named by the key of what makes
// its photos: the photos found there are kept, the missing ones made on up to
// threads threads (sets of the same kind and size with another key are removed first).
// On failure prints why and ends the program with status 2.
PhotoSet photoSet(const SetKind &kind, const SetSize &size, const QString &root, int threads);
