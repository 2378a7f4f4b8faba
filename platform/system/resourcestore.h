// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's embedded resources, looked up by name without regard to case.
namespace ResourceStore {

// The whole resource; throws EResNotFound when there is none of that name.
// A name may lie in a folder ("stimme/Sonne.wav"); the case of the name
// within the folder does not matter.
QByteArray load(const QString& name);

// The names of the resources in a folder, sorted; none when it has none.
QStringList list(const QString& folder);

// Where resources are looked up; defaults to the embedded ":/res". Tests point
// it at a folder of their own to take a resource away or damage one.
void setRoot(const QString& directory);
QString root();

} // namespace ResourceStore
