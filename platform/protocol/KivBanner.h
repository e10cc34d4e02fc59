// The HTTP banner control as its hosts see it: an in-process ActiveX control, created by class
// id with no persisted state, storage or licence key, driven by DISPID, with one outgoing event.
// The chat frames and the Vuv Irevud dialog include this header; so does the stand-in.
#pragma once

// Properties, in the types the hosts use.
constexpr long KIVBANNER_DISPID_CLICKABLE = 1;    // boolean; the frame puts TRUE
constexpr long KIVBANNER_DISPID_LINK_ADDRESS = 2; // text
constexpr long KIVBANNER_DISPID_CAPTION = 3;      // text
constexpr long KIVBANNER_DISPID_BORDER = 4;       // boolean; the frame puts FALSE into 4 to 7
constexpr long KIVBANNER_DISPID_FLAG5 = 5;        // boolean
constexpr long KIVBANNER_DISPID_FLAG6 = 6;        // boolean
constexpr long KIVBANNER_DISPID_FLAG7 = 7;        // boolean
// Methods (text, 32-bit, 32-bit) answering a boolean; the hosts pass 0, 0.
constexpr long KIVBANNER_DISPID_SHOW_URL = 8;
constexpr long KIVBANNER_DISPID_PREFETCH_URL = 9;

// The event: the user clicked the banner; its one text argument is the address to open.
constexpr long KIVBANNER_EVENT_CLICKED = 2;

#ifdef _WIN32
#include <windows.h>

// {9F9012BA-E55B-11D3-ADE7-0090270D8F00}
constexpr CLSID CLSID_KivHttpControl = {
    0x9F9012BA, 0xE55B, 0x11D3, {0xAD, 0xE7, 0x00, 0x90, 0x27, 0x0D, 0x8F, 0x00}};
// {474C5607-A846-4144-9382-8C68E8CA73E4}: the dispinterface of the properties and methods.
constexpr IID DIID_DKivHttpControl = {
    0x474C5607, 0xA846, 0x4144, {0x93, 0x82, 0x8C, 0x68, 0xE8, 0xCA, 0x73, 0xE4}};
// {18A48E38-4648-40F4-A5E9-ECED95A26378}: the event dispinterface, the control's default
// source (IProvideClassInfo2), which the framework's container connects to by itself.
constexpr IID DIID_DKivHttpControlEvents = {
    0x18A48E38, 0x4648, 0x40F4, {0xA5, 0xE9, 0xEC, 0xED, 0x95, 0xA2, 0x63, 0x78}};
#endif
