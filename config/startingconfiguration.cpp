/*
 * Starts from a default Configuration and writes each settingsTable entry's starting value through
 * its member pointer, as a checked state or as text.
 */
#include "config/startingconfiguration.h"

#include "config/settingstable.h"

Configuration startingConfiguration()
{
    Configuration configuration;
    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind == SettingKind::CheckBox)
            configuration.*entry.checked = entry.startingChecked;
        else
            configuration.*entry.text = entry.startingText.toString();
    }
    return configuration;
}
