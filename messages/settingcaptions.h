#pragma once

#include "config/settingstable.h"

#include <QString>

// The caption under which the window shows a setting, which messages quote on
// the command line too ("Indent Value").
inline QString settingCaption(Setting setting)
{
    return settingEntry(setting).caption.toString();
}
