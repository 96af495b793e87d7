#pragma once

#include "data/models/json_fields.h"

#include <optional>
#include <simdjson.h>

namespace JsonFields {

// A value of a document that simdjson's DOM parser holds, with the access functions the readers
// of json_fields.h use. The document must outlive the view.
class SimdjsonValue {
public:
    explicit SimdjsonValue(simdjson::dom::element element)
        : m_element(element)
    {
    }

    const simdjson::dom::element& element() const { return m_element; }

    // The elements of an array value, each as a view.
    class Elements {
    public:
        class Iterator {
        public:
            explicit Iterator(simdjson::dom::array::iterator at)
                : m_at(at)
            {
            }
            SimdjsonValue operator*() const { return SimdjsonValue(*m_at); }
            Iterator& operator++()
            {
                ++m_at;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

        private:
            simdjson::dom::array::iterator m_at;
        };

        explicit Elements(simdjson::dom::array array)
            : m_array(array)
        {
        }
        Iterator begin() const { return Iterator(m_array.begin()); }
        Iterator end() const { return Iterator(m_array.end()); }
        std::size_t size() const { return m_array.size(); }

    private:
        simdjson::dom::array m_array;
    };

private:
    simdjson::dom::element m_element;
};

// The DOM tells integers from reals as nlohmann does: a number with a fraction or an exponent is
// a double, a non-negative integer above the signed range is unsigned.
// clang-format off
inline bool isNull(const SimdjsonValue& value) { return value.element().is_null(); }
inline bool isObject(const SimdjsonValue& value) { return value.element().is_object(); }
inline bool isArray(const SimdjsonValue& value) { return value.element().is_array(); }
inline bool isText(const SimdjsonValue& value) { return value.element().is_string(); }
inline bool isBool(const SimdjsonValue& value) { return value.element().is_bool(); }
inline bool isNumber(const SimdjsonValue& value) { return value.element().is_number(); }
inline bool isSignedInteger(const SimdjsonValue& value) { return value.element().is_int64(); }
inline bool isUnsignedInteger(const SimdjsonValue& value)
{
    return value.element().type() == simdjson::dom::element_type::UINT64;
}
inline QString textOf(const SimdjsonValue& value)
{
    const std::string_view utf8 = value.element().get_string().value_unsafe();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline bool boolOf(const SimdjsonValue& value) { return value.element().get_bool().value_unsafe(); }
inline double doubleOf(const SimdjsonValue& value) { return value.element().get_double().value_unsafe(); }
inline std::int64_t signedOf(const SimdjsonValue& value) { return value.element().get_int64().value_unsafe(); }
inline std::uint64_t unsignedOf(const SimdjsonValue& value) { return value.element().get_uint64().value_unsafe(); }
// clang-format on

// The member with that key; of duplicate keys the last one counts, as in nlohmann.
inline std::optional<SimdjsonValue> memberOf(const SimdjsonValue& object, const char* key)
{
    const std::string_view wanted(key);
    // Held in a variable: a range-for over the result's reference would outlive the result.
    const simdjson::dom::object fields = object.element().get_object().value_unsafe();
    std::optional<SimdjsonValue> found;
    for (const simdjson::dom::key_value_pair field : fields) {
        if (field.key == wanted)
            found.emplace(field.value);
    }
    return found;
}

inline SimdjsonValue::Elements elementsOf(const SimdjsonValue& array)
{
    return SimdjsonValue::Elements(array.element().get_array().value_unsafe());
}

} // namespace JsonFields
