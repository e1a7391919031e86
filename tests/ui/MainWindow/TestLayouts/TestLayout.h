/*
 * Declares a minimal layout plug-in whose keys (comma-separated LW_LAYOUT_KEYS), name
 * (LW_LAYOUT_NAME) and offered interfaces (the LW_LAYOUT_MAIN and LW_LAYOUT_TITLE switches) come
 * from compile definitions, so one source yields several plug-ins. Its title and main-window
 * layouts only set the parent's "laidOutBy" property to the plug-in name, which lets a test see
 * which plug-in laid out a widget. No tab-scene interface is supplied.
 */
#pragma once

// Built as several small layout plug-ins: the keys, the name and the
// interfaces they supply come from compile definitions.
#include "ui/MainWindow/LayoutManager/IClientMainWindowAPI.h"
#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/ILayoutPlugin.h"

#include <QObject>
#include <QWidget>

class TestLayoutTitle : public ParkingLot::IClientTitleAPI {
public:
    void UpdateTitle(QMap<int, QWidget*>) override {}
    void LayoutTitle(QWidget* parent, QMap<int, QWidget*> parts) override
    {
        if (parent)
            parent->setProperty("laidOutBy", QStringLiteral(LW_LAYOUT_NAME));
        (void)parts;
    }
    void LayoutAuxiliaryTitle(QWidget*, QMap<int, QWidget*>) override {}
};

class TestLayoutMainWindow : public ParkingLot::IClientMainWindowAPI {
public:
    void LayoutMainWindow(QWidget* parent, QMap<int, QWidget*>) override
    {
        if (parent)
            parent->setProperty("laidOutBy", QStringLiteral(LW_LAYOUT_NAME));
    }
    void UpdateMainWindowLayout(QWidget*, QMap<int, QWidget*>) override {}
};

class TestLayoutPlugin : public QObject, public ParkingLot::ILayoutPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.Quenmar.ILayoutPlugin/1.0")
    Q_INTERFACES(ParkingLot::ILayoutPlugin)

public:
    // "a,b" gives {"a","b"}. Empty parts are kept, so an empty definition gives one empty key.
    QStringList GetKeys() override { return QString::fromLatin1(LW_LAYOUT_KEYS).split(QLatin1Char(',')); }
    ParkingLot::IClientMainWindowAPI* GetMainWindowAPI() override { return LW_LAYOUT_MAIN ? &m_main : nullptr; }
    ParkingLot::IClientTitleAPI* GetTitleAPI() override { return LW_LAYOUT_TITLE ? &m_title : nullptr; }
    ParkingLot::IClientTabSceneAPI* GetTabSceneAPI() override { return nullptr; }
    // The plug-in's name, so a test can tell which file answered.
    void* GetExtraAPI() override { return const_cast<char*>(LW_LAYOUT_NAME); }

private:
    TestLayoutMainWindow m_main;
    TestLayoutTitle m_title;
};
