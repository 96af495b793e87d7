#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The roles an account can hold. Pages compare these values; only the wire names below are the
// service's words for them.
namespace AccountRole {
Q_NAMESPACE
QML_ELEMENT

enum Role {
    Student,
    Admin,
    Superadmin,
    Other, // a role this app does not know yet
};
Q_ENUM_NS(Role)

// The role the service calls `wire`; Other for a name the app does not know.
Role fromWire(const QString& wire);
// The service's name for a known role; empty for Other.
QString wireName(Role role);

} // namespace AccountRole
