// The value types a value edit can bind: a type code per C++ type, its limits, and whether
// the edit works with real numbers.
#pragma once
#include <type_traits>

enum {
    TypeChar = 0,
    TypeUChar = 1,
    TypeShort = 2,
    TypeUShort = 3,
    TypeInt = 4,
    TypeUInt = 5,
    TypeFloat = 6,
    TypeDouble = 7,
    TypeOther = -1
};

template <class T>
int GetTypeCode()
{
    if (std::is_same<T, int>::value) return TypeInt;
    if (std::is_same<T, unsigned int>::value) return TypeUInt;
    if (std::is_same<T, char>::value || std::is_same<T, signed char>::value) return TypeChar;
    if (std::is_same<T, unsigned char>::value) return TypeUChar;
    if (std::is_same<T, short>::value) return TypeShort;
    if (std::is_same<T, unsigned short>::value) return TypeUShort;
    if (std::is_same<T, double>::value) return TypeDouble;
    if (std::is_same<T, float>::value) return TypeFloat;
    return TypeOther;
}

inline int IsRealType(int code)
{
    return code == TypeFloat || code == TypeDouble;
}

// The limits of the integer types; -1 for the real types and the unknown ones, which are
// never limited by their type.
inline long long TypeMaxOf(int code)
{
    static const long long kMax[] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
    return (code >= 0 && code <= TypeUInt) ? kMax[code] : -1;
}

inline long long TypeMinOf(int code)
{
    static const long long kMin[] = {-128, 0, -32768, 0, -2147483647LL - 1, 0};
    return (code >= 0 && code <= TypeUInt) ? kMin[code] : -1;
}

template <class T>
T TypeMax(int code)
{
    return (T)TypeMaxOf(code);
}

template <class T>
T TypeMin(int code)
{
    return (T)TypeMinOf(code);
}
