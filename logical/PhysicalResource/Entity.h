#pragma once

namespace ParkingLot {

// Identity of a device, channel, alarm input, server, camera or area: an id
// fixed at construction and a valid flag that starts true.
template <class Id>
class CEntity {
public:
    explicit CEntity(Id id) : m_id(id) {}
    virtual ~CEntity() = default;

    Id GetID() const { return m_id; }
    bool IsValid() const { return m_bValid; }

private:
    const Id m_id;
    bool m_bValid = true; // nothing in the console clears it
};

} // namespace ParkingLot
