/*
 * Sorts file names into photo kinds by extension, with one fixed list deciding both which
 * extensions count and which kind wins a tie.
 */
#include "photolist/photokinds.h"

#include <algorithm>

const QStringList &photoExtensions()
{
    static const QStringList extensions{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                        QStringLiteral(".gif"), QStringLiteral(".bmp"),  QStringLiteral(".webp")};
    return extensions;
}

QString photoKindOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    // The slice keeps the dot, so IMG_1.PNG gives .png, while a name ending in a dot gives a bare
    // dot, which matches no kind.
    const QString extension = name.sliced(dot).toString().toLower();
    return photoExtensions().contains(extension) ? extension : QString();
}

QString patternOfKind(QStringView kind)
{
    return QLatin1Char('*') + kind.toString();
}

std::vector<std::pair<QString, qsizetype>> photoKindsByCount(const QStringList &names)
{
    std::vector<std::pair<QString, qsizetype>> kinds;
    for (const QString &kind : photoExtensions()) {
        const auto count = std::count_if(names.cbegin(), names.cend(),
                                         [&](const QString &name) { return photoKindOf(name) == kind; });
        if (count > 0)
            kinds.emplace_back(kind, count);
    }
    // Stable, so kinds with equal counts keep the order of photoExtensions: three .png and three
    // .jpg put .jpg first.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return kinds;
}
