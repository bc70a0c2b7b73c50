#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/value.h"

namespace moon {

/// One named field of the profile's record. `field()` reads it, with a defined answer for a value
/// of the wrong type; `field.set(...)` changes it in memory until the next `updateProfile`.
class ProfileField {
public:
    ProfileField(const Table& record, std::string_view name) : record_(record), name_(name) {}
    ProfileField(const ProfileField&) = delete;
    ProfileField& operator=(const ProfileField&) = delete;

    /// Whatever the record holds.
    Value value() const { return record_[name_]; }
    bool present() const { return record_.typeOf(name_) != ValueType::Nil; }
    /// Nil, or an empty optional, removes the field.
    void set(const Value& value) { record_.set(name_, value); }
    void clear() { record_.erase(name_); }
    void setIfAbsent(const Value& value);

protected:
    const Table& record_;
    std::string_view name_;
};

class FlagField : public ProfileField {
public:
    using ProfileField::ProfileField;

    bool operator()() const { return record_.has(name_); }
    void toggle() { set(!(*this)()); }
};

class NumberField : public ProfileField {
public:
    NumberField(const Table& record, std::string_view name, double initial = 0)
        : ProfileField(record, name), initial_(initial) {}

    /// Always finite: the initial value stands in for anything else.
    double operator()() const;
    void add(double amount) { set((*this)() + amount); }
    void fillDefault() { setIfAbsent(initial_); }

private:
    double initial_;
};

class TextField : public ProfileField {
public:
    using ProfileField::ProfileField;

    /// A number reads as its text form.
    std::optional<std::string> operator()() const { return value().toText(); }
};

class TableField : public ProfileField {
public:
    using ProfileField::ProfileField;

    /// The live table. Anything else in the field is first replaced by an empty one.
    Table operator()() const { return record_.ensureTable(name_); }
};

}  // namespace moon
