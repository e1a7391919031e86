#pragma once

#include <CorvelGUIToolkit/StandardItemModel.h>

#include <vector>

namespace ParkingLot {

struct LoggedUserStruct;

// Remembered users for a user combo box, one entry per user (mode 0 skipped).
class CLoggedUserModel : public CorvelGUIToolkit::CStandardItemModel {
    Q_OBJECT

public:
    explicit CLoggedUserModel(QObject* parent = nullptr);
    ~CLoggedUserModel() override;

    void SetLoggedUsers(const std::vector<LoggedUserStruct>& users);
};

} // namespace ParkingLot
