#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"

// How the driver shows objects and field values.
namespace tn {

// The driver path of an object: names from its root, "name#k" for the k-th of a name.
std::string driverPath(const Object& o);
nlohmann::json describeObject(const Object& o);
nlohmann::json fieldToJson(const FieldValue& v);

}  // namespace tn
