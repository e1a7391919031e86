#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QRegularExpressionValidator>

namespace CorvelGUIToolkit {

// The toolkit's pattern validators, chosen by kind:
// - NameKind (32): user names, passwords and names: up to 32 characters,
//   blanks allowed, no control characters;
// - AddressKind (256): host names and IPv4 addresses: letters, digits, dots
//   and hyphens, up to 255 characters;
// - PlateKind (16): plate numbers: letters of any script, digits, blanks and
//   hyphens, up to 16 characters;
// - PresetNameKind (64): PTZ preset names: up to 32 characters, no control
//   characters and none of \ / : * ? " < > | ' %.
// Any other kind admits everything.
class CORVELGUI_API CRegExpValidator : public QRegularExpressionValidator {
    Q_OBJECT

public:
    static constexpr int NameKind = 32;
    static constexpr int AddressKind = 256;
    static constexpr int PlateKind = 16;
    static constexpr int PresetNameKind = 64;

    explicit CRegExpValidator(int kind, QObject* parent = nullptr);
    ~CRegExpValidator() override;

    int Kind() const { return m_nKind; }

private:
    int m_nKind;
};

} // namespace CorvelGUIToolkit
