#!/usr/bin/env python3
"""A loopback stand-in for the maker's date service: GET /dailyreward/date_v2.php
answers the current UTC time as hour/minutes/seconds/day/month/year, the month
counted from 0. Prints its port, then serves until killed."""
import datetime
import http.server
import sys


class DateHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path != "/dailyreward/date_v2.php":
            self.send_error(404)
            return
        now = datetime.datetime.now(datetime.timezone.utc)
        body = f"{now.hour}/{now.minute}/{now.second}/{now.day}/{now.month - 1}/{now.year}".encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), DateHandler)
print(server.server_address[1], flush=True)
sys.stdout.close()
server.serve_forever()
