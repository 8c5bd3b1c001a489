#pragma once

#include <QString>
#include <QStringView>

// What `folvane --help` and `folvane help` print: the commands, the options
// every command takes, and the exit statuses. Every line fits 80 columns.
QString commandLineHelp();
// What `folvane COMMAND --help` and `folvane help COMMAND` print: that
// command's usage and options only. The empty text for a name that is no
// command.
QString commandHelp(QStringView command);
// What `folvane help settings` and `folvane --help-settings` print: the
// fourteen keys that --set takes, each with the window's caption and a line
// or two on what it does.
QString settingsHelp();
// What --version prints for the program's version.
QString commandLineVersion(const QString &version);
