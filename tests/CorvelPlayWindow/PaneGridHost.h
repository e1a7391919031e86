#pragma once

// The live panes' test host (tests and benchmarks only): sixteen panes in a
// 4 x 4 grid over a camera source, built as the plate plug-in builds its
// panes (live actions 1, 2, 4, 20, playback action 1, instant playback off)
// or with instant playback on and every action.

#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <QGridLayout>
#include <QList>
#include <QWidget>

namespace lwtest {

class CPaneGrid : public QWidget {
public:
    enum class Kind { AsThePlugin, Complete };

    CPaneGrid(CLiveViewControllerPlugin* source, Kind kind, ITimeRangeSource* range = nullptr)
    {
        setObjectName(QStringLiteral("PaneGrid"));
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QList<int> live{1, 2, 4, 20};
        QList<int> playback{1};
        if (kind == Kind::Complete) {
            live.clear();
            playback.clear();
            for (int action = 1; action <= 20; ++action)
                if (action != 10 && action != 19)
                    live.append(action);
            for (int action = 1; action <= 23; ++action)
                playback.append(action);
        }
        for (int i = 0; i < 16; ++i) {
            auto* pane = new CStreamPlayWindow(live, playback, source, range, nullptr, kind == Kind::Complete);
            pane->SetOwnerView(this);
            pane->SetWindowIndex(i);
            pane->SetScaleType(CorvelPlayWindow::CClientServices::GetPlayWindowScaleType());
            layout->addWidget(pane, i / 4, i % 4);
            panes.append(pane);
        }
    }

    QList<CStreamPlayWindow*> panes;
};

} // namespace lwtest
