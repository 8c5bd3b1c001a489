#pragma once

#include <QString>
#include <QStringView>

// The caption under which the window shows a setting, by its configuration key
// without "=" ("IndentValue" gives "Indent Value"). Messages name a setting by
// it on the command line too. The key itself for a key no setting has.
QString settingCaption(QStringView key);
