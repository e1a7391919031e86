#pragma once

// The value records the library's rows carry as Qt variants.

#include <tessel/Types.h>

#include <QMetaType>

Q_DECLARE_METATYPE(tessel::CameraStruct)
