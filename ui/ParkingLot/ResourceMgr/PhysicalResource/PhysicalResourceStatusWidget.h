#pragma once

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPyhsicalResourceWidget.h"

namespace ParkingLot {

class CParkEventServerTabWidget;
class CStorageServerTabWidget;
class CStreamMediaServerTabWidget;

// The server health view with its three table pages (stream media servers,
// central storage, park event servers), made once per state model and added
// to the stack on each log-in.
class CPhysicalResourceStatusWidget : public CAbstractPyhsicalResourceWidget {
    Q_OBJECT

public:
    explicit CPhysicalResourceStatusWidget(QWidget* parent);
    ~CPhysicalResourceStatusWidget() override;

    // The three pages over the state model, then the selected type's page
    // and downloads.
    void CreatePages();
    // Drops the state model and the pages; the type list and the selected
    // type's downloads stay.
    void ClearData();

    CStreamMediaServerTabWidget* GetStreamMediaServerPage() const { return m_pStreamMediaServerPage; }
    CStorageServerTabWidget* GetStorageServerPage() const { return m_pStorageServerPage; }
    CParkEventServerTabWidget* GetParkEventServerPage() const { return m_pParkEventServerPage; }

private:
    void CreateStreamMediaServerPage();
    void CreateStorageServerPage();
    void CreateParkEventServerPage();

    CStreamMediaServerTabWidget* m_pStreamMediaServerPage = nullptr;
    CStorageServerTabWidget* m_pStorageServerPage = nullptr;
    CParkEventServerTabWidget* m_pParkEventServerPage = nullptr;
};

} // namespace ParkingLot
