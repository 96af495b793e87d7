#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What an administrator can do to one account from its actions sheet.
namespace AdminAction {
Q_NAMESPACE
QML_ELEMENT

enum Action {
    ResetPassword,
    VerifyAccount,
    FeatureToggles,
    ChangeRole,
};
Q_ENUM_NS(Action)

} // namespace AdminAction
