#pragma once
// The one step almost every command takes: run a method on the object given, or answer the
// empty value of the method's result (0, 0.0, an empty text, Null) when the object is Null,
// so a program that passes a freed or never-made object carries on instead of crashing.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace prismatek::commands {

template <class Object, class Method, class... Args>
auto Forward(const std::shared_ptr<Object>& object, Method method, Args&&... args) {
    using Result = std::invoke_result_t<Method, Object&, Args...>;
    if (!object) return Result{};
    return std::invoke(method, *object, std::forward<Args>(args)...);
}

}  // namespace prismatek::commands
