// The host of the service's web pages: a setting of the build (-DKIV_SERVICE_HOST=...).
#pragma once

#ifndef KIV_SERVICE_HOST
#define KIV_SERVICE_HOST "www.kivtolv.example"
#endif
