#pragma once
// Reads the game's sources for the component classes they declare. Kept apart
// from the object model (and compiled with the plain tests) so that the
// regular expressions are not rebuilt with every change to an engine header.
#include <filesystem>
#include <map>
#include <set>
#include <string>

struct DeclaredClasses {
    std::set<std::string> described;           // say COMPONENT(Name)
    std::map<std::string, std::string> bases;  // class -> its first public base

    // A class derives from a component when its chain of first bases reaches Component.
    bool isComponentClass(std::string name) const;
};

// Every class under `root` (.h and .cpp) that says COMPONENT(Name), and every
// class or struct with a public base.
DeclaredClasses scanSources(const std::filesystem::path& root);
