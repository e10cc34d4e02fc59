// The class library's errors: a code; 1 is every stream and format error, 0 the base of the
// property errors. Thrown by value; nothing inside the library catches them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class BCException {
public:
    explicit BCException(int32_t code) : m_code(code) {}
    virtual ~BCException() = default;
    int32_t GetCode() const { return m_code; }

private:
    int32_t m_code;
};

enum : int32_t { BCE_PROPERTY = 0, BCE_STREAM = 1 };

// A property error names the property (or the path) it is about.
class BCExceptionProperty : public BCException {
public:
    explicit BCExceptionProperty(std::string name)
        : BCException(BCE_PROPERTY), m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

// A typed access that does not fit the property's type; the text says which cast failed.
class BCExceptionPropertyTypeMismatch : public BCExceptionProperty {
public:
    BCExceptionPropertyTypeMismatch(std::string name, std::string message)
        : BCExceptionProperty(std::move(name)), m_message(std::move(message)) {}
    const std::string& GetMessageText() const { return m_message; }

private:
    std::string m_message;
};

class BCExceptionPropertyOutOfRange : public BCExceptionProperty {
public:
    using BCExceptionProperty::BCExceptionProperty;
};

class BCExceptionPropertyNotVector : public BCExceptionProperty {
public:
    using BCExceptionProperty::BCExceptionProperty;
};

class BCExceptionPropertyNotPropertySet : public BCExceptionProperty {
public:
    using BCExceptionProperty::BCExceptionProperty;
};

class BCExceptionPropertyDoesNotExist : public BCExceptionProperty {
public:
    using BCExceptionProperty::BCExceptionProperty;
};
