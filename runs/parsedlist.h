#pragma once

#include "config/configuration.h"
#include "photolist/parsephotolist.h"
#include "runs/runhost.h"

#include <QStringList>
#include <optional>

// The entries of listText, read with the caption count, the check box and the
// intermediate suffix of settings. Tells the host what is wrong (NumberOutOfRange,
// or ListNotUsable with the list's fault) and gives nullopt when the caption
// count has no value or the list cannot be read. The entries whose image
// name leftOut holds are left out, the others keeping their order.
std::optional<PhotoList> parsedList(const Configuration &settings, const QString &listText, RunHost &host,
                                    const QStringList &leftOut = {});
