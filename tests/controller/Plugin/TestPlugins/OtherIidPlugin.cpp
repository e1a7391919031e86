/*
 * Its constructor writes one journal line, which shows a test that the library was instantiated.
 */
#include "OtherIidPlugin.h"

#include "PluginJournal.h"

OtherIidPlugin::OtherIidPlugin()
{
    lwtest::JournalAdd("OtherIid constructed");
}
