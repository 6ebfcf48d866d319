// AT-SPI's events: signals from a node's path, each with a detail, two
// numbers and one value of any type.
#pragma once

#include <cstdint>
#include <string>

#include "node.h"

struct EventValue {
    enum class Type { Number, Text, Object } type = Type::Number;
    int32_t number = 0;
    std::string text;
    Node object;
};
EventValue number_value(int32_t number);
EventValue text_value(std::string text);
EventValue object_value(const Node &node);

// On org.a11y.atspi.Event.<family>: Object, Window or Focus.
void emit(const Node &source, const char *family, const char *member, const char *detail, int32_t detail1,
          int32_t detail2, const EventValue &value);
