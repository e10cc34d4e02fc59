// Identity of the framework's test control, shared by the control and its container.
#pragma once

#include <windows.h>

// {6EF96953-1C70-4932-80E5-A25C6BCE5CA7}
constexpr CLSID kTestControlClsid = {
    0x6EF96953, 0x1C70, 0x4932, {0x80, 0xE5, 0xA2, 0x5C, 0x6B, 0xCE, 0x5C, 0xA7}};
// {6A3BC87A-207B-4766-B9AC-953254BE958E}
constexpr CLSID kTestPageClsid = {
    0x6A3BC87A, 0x207B, 0x4766, {0xB9, 0xAC, 0x95, 0x32, 0x54, 0xBE, 0x95, 0x8E}};
// {BD64031E-B026-4587-AB76-AEA3324E17DD}
constexpr GUID kTestLibid = {
    0xBD64031E, 0xB026, 0x4587, {0xAB, 0x76, 0xAE, 0xA3, 0x32, 0x4E, 0x17, 0xDD}};
// {624D6DD6-4985-45E5-8F16-384E7CE48379}
constexpr IID kTestDispatchIid = {
    0x624D6DD6, 0x4985, 0x45E5, {0x8F, 0x16, 0x38, 0x4E, 0x7C, 0xE4, 0x83, 0x79}};
// {BED3F6EB-02D0-4F9C-B31E-94623CC60CB0}
constexpr IID kTestEventIid = {
    0xBED3F6EB, 0x02D0, 0x4F9C, {0xB3, 0x1E, 0x94, 0x62, 0x3C, 0xC6, 0x0C, 0xB0}};

constexpr char kTestControlProgId[] = "KivFwTest.TestCtrl.1";
constexpr char kTestPageProgId[] = "KivFwTest.TestPage.1";

enum TestDispid {
    kDispAdd = 1,
    kDispCaption = 2,
    kDispFireClick = 3,
    kDispWindowHandle = 4,
    kDispHidden = 5, // in the dispatch table, not in the type library
    kDispUserMode = 6,
    kDispProgramString = 7, // a string of the loading program's resources
    kDispOpenDialog = 8,    // a modeless dialog of the library
    kDispLeaveTicking = 9,  // a subclass left on the caller's window, with an aligned timer
    kEventClicked = 2,
};

constexpr DWORD kTestMiscStatus = 0x20091;
// The aligned timer of the subclass that kDispLeaveTicking leaves.
constexpr UINT_PTR kLeftTimerId = 77;
constexpr UINT kLeftTimerMs = 50;
constexpr UINT kProgramStringId = 310;
